#pragma once

#include "Manifest.h"

#include <string>

// An art source is an SVG file under art/ whose text may hold placeholders that the manifest
// line fills in, so that one drawing serves a whole family (the species of a tree, the frames
// of a fire):
//
//   {{key}}            the line's value of key; the line must give it
//   {{key=default}}    the value, or the default when the line does not give it
//   {{key|dark}}       a colour value (#rrggbb) passed through a ramp step: darker, dark,
//                      light, lighter (the outline and highlight of a fill in its own hue)
//   {{key*2}}          a number value with one operation (+ - * /) and a number
//   {{W}} {{H}}        the sprite's width and height
//   {{include:f.svg}}  the text of art/shared/f.svg (shared filters and shapes), whose own
//                      placeholders are filled the same way
//
// Every key of the line must be used by the source, so a misspelt key fails the build.
// Throws ManifestError at the line's place for any problem.
std::string ExpandSource(const ManifestEntry& entry, const std::string& artRoot);

// The path of the entry's source file below the art folder.
std::string SourcePath(const ManifestEntry& entry, const std::string& artRoot);

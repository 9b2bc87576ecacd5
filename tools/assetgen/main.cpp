// assetgen <manifest> <art folder> <runtime folder> [--cache <folder>] [--contact-sheet <folder>]
//
// Writes the game's generated content into the runtime folder: the three sprite sheets
// "art/<sheet>.dat" (PNG) with their rectangle files "art/<sheet>.css", rendered from the SVG
// sources of the art folder, the effects "sound/effects/<name>.wav|ogg" and the music
// "sound/music/<name>.ogg". Every byte follows from the manifest and the sources, so two runs
// give identical files. With a cache folder, a sprite or sound whose expanded source (or line)
// and tool are unchanged is taken from the cache instead of being made again. With
// --contact-sheet, one review picture per sheet goes to that folder as well. Any problem of
// the manifest or a source stops the build with "file:line: what" on the error stream.

#include "ContactSheet.h"
#include "Manifest.h"
#include "SoundArt.h"
#include "SvgRender.h"
#include "SvgSource.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/OutputSoundFile.hpp>
#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Sheets grow in rows of up to kRowWidth pixels; no side may pass kMaxSide, a texture size
// every graphics card the game runs on accepts. The UI sheet, whose panels and backgrounds are
// large, fills rows of the full side.
const int kRowWidth = 1024;
const int kMaxSide = 4096;
const int kGap = 2; // clear pixels between sprites

struct Placed {
    const ManifestEntry* entry;
    int x, y;
};

// Shelf packing in manifest order: stable, so adding a sprite moves only those after it. The UI
// sheet packs its tallest sprites first (manifest order among equals): in manifest order its
// backgrounds each opened a row that the small buttons after them left mostly empty.
std::vector<Placed> Pack(const std::string& sheet, const std::vector<const ManifestEntry*>& sprites,
                         int& width, int& height)
{
    const bool ui = sheet == "UI";
    const int rowWidth = ui ? kMaxSide : kRowWidth;
    std::vector<const ManifestEntry*> order(sprites);
    if (ui) {
        std::stable_sort(
            order.begin(), order.end(),
            [](const ManifestEntry* a, const ManifestEntry* b) { return a->height > b->height; });
    }
    std::vector<Placed> out;
    int x = 0, y = 0, rowHeight = 0;
    width = height = 0;
    for (const ManifestEntry* e : order) {
        if (x > 0 && x + e->width > rowWidth) {
            x = 0;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        if (x + e->width > kMaxSide || y + e->height > kMaxSide)
            throw ManifestError(e->Where(), "sheet overflow: " + e->name + " does not fit the " +
                                                e->sheet + " sheet (" + std::to_string(kMaxSide) +
                                                " pixels a side)");
        out.push_back({e, x, y});
        width = std::max(width, x + e->width);
        height = std::max(height, y + e->height);
        rowHeight = std::max(rowHeight, e->height);
        x += e->width + kGap;
    }
    return out;
}

std::string Offset(int v)
{
    return v == 0 ? "0" : "-" + std::to_string(v) + "px";
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const fs::path& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

// The image writer picks its format from the file ending, and ".dat" is not one it knows.
void SavePng(const sf::Image& image, const fs::path& path)
{
    const fs::path png = path.extension() == ".png" ? path : fs::path(path.string() + ".png");
    if (!image.saveToFile(png.string()))
        throw std::runtime_error("cannot write " + png.string());
    if (png != path)
        fs::rename(png, path);
}

std::string Hash(const std::string& text)
{
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

// Made-once results kept between builds under a hash of everything they follow from,
// including the tool itself, so a changed source or tool never serves a stale picture.
class Cache {
public:
    Cache(const fs::path& dir, const std::string& toolHash) : m_dir(dir), m_tool(toolHash)
    {
        if (!m_dir.empty())
            fs::create_directories(m_dir);
    }

    fs::path PathFor(const std::string& key, const std::string& ending)
    {
        const fs::path path = m_dir / (Hash(m_tool + key) + ending);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_used.insert(path.filename().string());
        return path;
    }
    bool Enabled() const { return !m_dir.empty(); }

    // Results no entry asked for this run belong to sources that changed or went away.
    void Prune() const
    {
        if (!Enabled())
            return;
        for (const fs::directory_entry& f : fs::directory_iterator(m_dir))
            if (f.is_regular_file() && !m_used.count(f.path().filename().string()))
                fs::remove(f.path());
    }

private:
    fs::path m_dir;
    std::string m_tool;
    std::mutex m_mutex;
    std::set<std::string> m_used;
};

// One picture to make; a map object's picture on two sheets is made once.
struct SpriteJob {
    const ManifestEntry* entry; // the first line that asks for it
    std::string key;            // its size and expanded source: all the picture follows from
    sf::Image image;
    std::string error;
    bool fromCache = false;
};

void MakeSprite(SpriteJob& job, Cache& cache)
{
    const ManifestEntry& e = *job.entry;
    const fs::path cached = cache.Enabled() ? cache.PathFor(job.key, ".png") : fs::path();
    if (!cached.empty() && fs::exists(cached) && job.image.loadFromFile(cached.string()) &&
        job.image.getSize() == sf::Vector2u(e.width, e.height)) {
        job.fromCache = true;
        return;
    }
    const std::string svg = job.key.substr(job.key.find('\n') + 1);
    try {
        job.image = RenderSvg(svg, e.width, e.height);
    } catch (const SvgError& ex) {
        job.error = e.Where() + ": the source " + e.style + " does not render: " + ex.what();
        return;
    }
    if (!cached.empty()) {
        // Written aside and renamed, so a build stopped halfway leaves no broken picture.
        const fs::path part = cached.string() + ".part.png";
        SavePng(job.image, part);
        fs::rename(part, cached);
    }
}

struct Sprites {
    std::vector<SpriteJob> jobs;
    std::map<const ManifestEntry*, std::size_t> jobOf;

    const sf::Image& ImageOf(const ManifestEntry& e) const { return jobs[jobOf.at(&e)].image; }
};

// Expands every source first (cheap, and its errors name the line), then renders on a few
// threads: the sheets are a few hundred independent pictures.
Sprites MakeSprites(const std::vector<ManifestEntry>& entries, const std::string& artRoot,
                    Cache& cache)
{
    Sprites out;
    std::map<std::string, std::size_t> byText;
    for (const ManifestEntry& e : entries) {
        if (e.kind != "sprite")
            continue;
        const std::string key = std::to_string(e.width) + "x" + std::to_string(e.height) + "\n" +
                                ExpandSource(e, artRoot);
        auto [it, fresh] = byText.emplace(key, out.jobs.size());
        if (fresh)
            out.jobs.push_back({&e, key, {}, {}});
        out.jobOf[&e] = it->second;
    }
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < out.jobs.size(); i = next++) {
            try {
                MakeSprite(out.jobs[i], cache);
            } catch (const std::exception& ex) { // a full disk, say: reported, not a crash
                out.jobs[i].error = ex.what();
            }
        }
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread& t : pool)
        t.join();
    for (const SpriteJob& job : out.jobs)
        if (!job.error.empty())
            throw std::runtime_error(job.error);
    return out;
}

void WriteSheet(const std::string& sheet, const std::vector<const ManifestEntry*>& entries,
                const Sprites& sprites, const fs::path& artDir)
{
    int width = 0, height = 0;
    std::vector<Placed> placed = Pack(sheet, entries, width, height);
    sf::Image image;
    image.create(std::max(width, 1), std::max(height, 1), sf::Color::Transparent);
    std::string css = "/* Generated by assetgen from the asset manifest; do not edit. */\n";
    const std::string prefix = ".sprite-" + sheet + "-";
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        image.copy(sprites.ImageOf(*p.entry), p.x, p.y);
        css += prefix + p.entry->name + " {\n";
        css += "  background-position: " + Offset(p.x) + " " + Offset(p.y) + ";\n";
        css += "  width: " + std::to_string(p.entry->width) + "px;\n";
        css += "  height: " + std::to_string(p.entry->height) + "px;\n";
        css += "}\n";
    }
    SavePng(image, artDir / (sheet + ".dat"));
    WriteFile(artDir / (sheet + ".css"), css);
}

void WriteSound(const ManifestEntry& e, const fs::path& path, Cache& cache)
{
    fs::path cached;
    if (cache.Enabled()) {
        std::string line = e.kind + " " + e.name + " " + std::to_string(e.seconds) + " " + e.style;
        for (const auto& [key, value] : e.params)
            line += " " + key + "=" + value;
        cached = cache.PathFor(line, path.extension().string());
        if (fs::exists(cached)) {
            fs::copy_file(cached, path, fs::copy_options::overwrite_existing);
            return;
        }
    }
    SoundData data = MakeSound(e);
    {
        // The ogg writer numbers its stream with std::rand(); a fixed seed keeps the bytes
        // stable.
        std::srand(1);
        sf::OutputSoundFile file;
        if (!file.openFromFile(path.string(), data.sampleRate, 1))
            throw std::runtime_error("cannot write " + path.string());
        file.write(data.samples.data(), data.samples.size());
    }
    if (!cached.empty())
        fs::copy_file(path, cached, fs::copy_options::overwrite_existing);
}

// Files of ours that the manifest no longer names would otherwise still be loaded by the game.
void RemoveStale(const fs::path& dir, const std::set<std::string>& keep)
{
    for (const fs::directory_entry& f : fs::directory_iterator(dir))
        if (f.is_regular_file() && !keep.count(f.path().filename().string()))
            fs::remove(f.path());
}

struct Arguments {
    std::string manifest, artRoot, runtime, cache, contact;
};

bool ParseArguments(int argc, char** argv, Arguments& args)
{
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--cache" || a == "--contact-sheet") && i + 1 < argc)
            (a == "--cache" ? args.cache : args.contact) = argv[++i];
        else if (a.rfind("--", 0) == 0)
            return false;
        else
            positional.push_back(a);
    }
    if (positional.size() != 3)
        return false;
    args.manifest = positional[0];
    args.artRoot = positional[1];
    args.runtime = positional[2];
    return true;
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    Arguments args;
    if (!ParseArguments(argc, argv, args)) {
        std::cerr << "usage: assetgen <manifest> <art folder> <runtime folder> [--cache <folder>] "
                     "[--contact-sheet <folder>]\n";
        return 2;
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        const std::vector<ManifestEntry> entries = ReadManifest(args.manifest);
        const fs::path root = args.runtime;
        const fs::path artDir = root / "art", effectsDir = root / "sound" / "effects",
                       musicDir = root / "sound" / "music";
        for (const fs::path& d : {artDir, effectsDir, musicDir})
            fs::create_directories(d);
        Cache cache(args.cache, args.cache.empty() ? "" : Hash(ReadFile("/proc/self/exe")));

        const Sprites sprites = MakeSprites(entries, args.artRoot, cache);
        const double spriteSeconds = SecondsSince(start);
        for (const std::string sheet : {"UI", "terrain", "objects"}) {
            std::vector<const ManifestEntry*> onSheet;
            std::vector<std::pair<std::string, const sf::Image*>> review;
            for (const ManifestEntry& e : entries)
                if (e.kind == "sprite" && e.sheet == sheet) {
                    onSheet.push_back(&e);
                    review.emplace_back(e.name, &sprites.ImageOf(e));
                }
            WriteSheet(sheet, onSheet, sprites, artDir);
            if (!args.contact.empty()) {
                fs::create_directories(args.contact);
                SavePng(MakeContactSheet(sheet + " sheet", review),
                        fs::path(args.contact) / ("contact-" + sheet + ".png"));
            }
        }

        std::set<std::string> effects, music;
        for (const ManifestEntry& e : entries) {
            if (e.kind == "sound") {
                WriteSound(e, effectsDir / e.name, cache);
                effects.insert(e.name);
            } else if (e.kind == "music") {
                WriteSound(e, musicDir / (e.name + ".ogg"), cache);
                music.insert(e.name + ".ogg");
            }
        }
        RemoveStale(effectsDir, effects);
        RemoveStale(musicDir, music);
        cache.Prune();

        const std::vector<SpriteJob>& jobs = sprites.jobs;
        const auto cached =
            std::count_if(jobs.begin(), jobs.end(), [](const SpriteJob& j) { return j.fromCache; });
        std::printf("assetgen: %zu pictures (%zu rendered, %zu from the cache) in %.1f s; "
                    "everything in %.1f s\n",
                    jobs.size(), jobs.size() - std::size_t(cached), std::size_t(cached),
                    spriteSeconds, SecondsSince(start));
    } catch (const std::exception& ex) {
        std::cerr << "assetgen: " << ex.what() << "\n";
        return 1;
    }
    return 0;
}

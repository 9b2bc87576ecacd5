// The new-game screen's description of the chosen biome: seven rows read from its section of
// the map data, rebuilt whenever a biome is chosen.
#include "frontend/NewGamePanel.h"

#include "core/Conversions.h"
#include "core/TextFormat.h"
#include "core/XMLReaders.h"
#include "core/XMLRecordReaders.h"
#include "core/XMLStore.h"
#include "shell/Options.h"

#include <algorithm>

namespace {

// One column for all the rows, so that their values line up.
const int kValueColumn = 256;

// Adds up the counts stored with the entries, not the number of entries: two entries with counts 2
// and 3 give 5. A section without entries gives 0.
int CountEntries(const XMLDoc* doc, const std::string& biome, const std::string& section)
{
    int count = 0;
    for (const ObjInfoCount& entry : ReadObjInfoList(doc, "gen", biome, section, "info")) {
        count += entry.second;
    }
    return count;
}

} // namespace

void NewGamePanel::UpdateBiomeDetails()
{
    // Without this the rows of the biome chosen before would stay above the new ones.
    m_detailsList.Clear();
    const XMLDoc* doc = m_xmlStore->m_localMapSheet;
    const std::string& biome = m_chosenBiome;

    const float base = ReadCCCCFloat(doc, "gen", biome, "temperature", "base");
    const std::vector<float> series =
        ReadCCCCFloatSeries(doc, "gen", biome, "temperature", "dayMN");
    // Without a daily series the range is the base alone.
    float lowest = 0;
    float highest = 0;
    // The series holds offsets from the base, not temperatures. With a base of 10 and a series of
    // -5, 3 and 8 the row runs from 5 to 18 degrees before any change of unit. The guard is needed
    // because min_element on an empty range returns end(), which must not be dereferenced.
    if (!series.empty()) {
        lowest = *std::min_element(series.begin(), series.end());
        highest = *std::max_element(series.begin(), series.end());
    }
    // Without options the temperatures are formatted as not Fahrenheit.
    const bool fahrenheit = m_options != nullptr && m_options->fahrenheit;
    AddDetailRow("Description", ReadCCCCString(doc, "gen", biome, "base", "description"),
                 "BIOMEDESC");
    AddDetailRow("Temperature Range",
                 FormatTemperature(fahrenheit, base + lowest, 1) + " to " +
                     FormatTemperature(fahrenheit, base + highest, 1),
                 "BIOMETEMPERATURE");

    std::string layers;
    for (const std::string& layer :
         ReadCCCCValuesGivenAtt(doc, "gen", biome, "groundLayer", "type", "layer")) {
        layers += ReadCCCCCString(doc, "gen", biome, "groundLayer", layer, "groundType") + ", ";
    }
    // Each layer added a trailing ", ", so "Sand, Clay, " becomes "Sand, Clay". With no layers the
    // size minus 2 would wrap to a huge number and resize() would throw.
    if (!layers.empty()) {
        layers.resize(layers.size() - 2);
    }
    AddDetailRow("Ground Layers", layers, "BIOMELAYERS");
    AddDetailRow("Animals", IntToString(CountEntries(doc, biome, "animals")) + " species",
                 "ANIMALSTOSPAWN");
    // Trees and bushes are separate sections in the data but share one row.
    const int plants = CountEntries(doc, biome, "trees") + CountEntries(doc, biome, "bushes");
    AddDetailRow("Plants", IntToString(plants) + " species", "PLANTSTOSPAWN");
    AddDetailRow("Resources", IntToString(CountEntries(doc, biome, "resources")) + " types",
                 "RESOURCESTOSPAWN");
    const float water = ReadCCCCFloat(doc, "gen", biome, "groundLayer", "waterTableHeight");
    AddDetailRow("Water Table Height", IntToString(TruncToInt(water)), "WATERTABLEHEIGHT");
}

// Puts the label and its value on one button and files it in the list under the id.
void NewGamePanel::AddDetailRow(const std::string& label, const std::string& value,
                                const std::string& id)
{
    ButtonText* row = CreateButtonText(label, "Button192x36", m_artManager);
    row->SetAlpha(1);
    row->SetValue(value, kValueColumn);
    m_detailsList.AddItem(row, id);
}

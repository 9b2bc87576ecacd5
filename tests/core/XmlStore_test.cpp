/*
 * Checks how XMLStore loads a small data tree and answers questions about it. The fixture writes
 * sheets with deliberate faults into a temporary directory, and the store reads them in its
 * constructor, so a test must build the fixture, and change its files, before it builds the store.
 * The tests then follow the data from load errors and fault sentences through decoded texts and
 * entry lists to the lookups by entry, category and task number.
 */
#include "core/XMLStore.h"

#include "support/TempWorkDir.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Flattens the entries to "type/name" in list order, so that a comparison also checks order and
// repeats. In passing it checks that a listed entry has a chance of exactly 1.
std::vector<std::string> Descs(const std::list<ObjInfo>& infos)
{
    std::vector<std::string> out;
    for (const ObjInfo& info : infos) {
        out.push_back(info.m_type + "/" + info.m_name);
        EXPECT_EQ(info.m_chance, 1.f);
    }
    return out;
}

// Puts the body under a single root element, which keeps the sheet free of the "more than one top
// element" fault.
std::string Sheet(const std::string& root, const std::string& body)
{
    return "<?xml version=\"1.0\"?>\n<" + root + ">" + body + "</" + root + ">\n";
}

// A data tree with flora.xml missing, remains.xml broken and tribes.xml nested too deep.
struct StoreFixture {
    testing_support::TempWorkDir dir;

    StoreFixture()
    {
        // Only the exact mark type="obj" on both parent and child makes an entry. Loose has no
        // mark, Tagged has "tile", Odd has a capital and Stone a trailing blank, so their entries
        // must not be listed. Twig stands twice to show that repeats are kept.
        dir.WriteFile("data/item.xml", Sheet("items", R"(
          <Wood type="obj">
            <category>Wood</category>
            <stats><weight>200</weight></stats>
            <Twig type="obj"/>
            <Log type="obj"><category>Piece</category></Log>
            <Twig type="obj"/>
          </Wood>
          <Loose><Stick type="obj"/></Loose>
          <Tagged type="tile"><Pebble type="obj"/></Tagged>
          <Odd type="Obj"><Thing type="obj"/></Odd>
          <Shared type="obj"><Both type="obj"/></Shared>
          <Chunk type="obj"><category>Piece</category><Flint type="obj"/><Stone type="obj "/></Chunk>)"));
        // Clay fails twice, by its own "tile" mark and by its unmarked parent, which leaves
        // Boulder as the sheet's only entry.
        dir.WriteFile("data/resources.xml", Sheet("resources", R"(
          <Rock type="obj"><category>Resource</category><Boulder type="obj"/></Rock>
          <Ground><Clay type="tile"><extract/></Clay></Ground>)"));
        dir.WriteFile("data/animal.xml",
                      Sheet("animals", R"(<Deer type="obj"><Red type="obj"/></Deer>)"));
        // Carcass is still open when the root's end tag comes, which makes the parse fail with a
        // mismatched element.
        dir.WriteFile("data/remains.xml", "<remains><Carcass type=\"obj\"><Body type=\"obj\"/>"
                                          "</remains>");
        // Shared/Both is also in item.xml, so a lookup has to choose between two sheets.
        dir.WriteFile("data/building.xml", Sheet("buildings", R"(
          <Hut type="obj"><category>Home</category><Leaf type="obj"/></Hut>
          <Shared type="obj"><Both type="obj"/></Shared>)"));
        // CR LF line ends, entities, and blanks that must survive.
        dir.WriteFile("data/UI.xml", "<ui>\r\n<pad> 5 </pad><ent>&amp;&#65;</ent>"
                                     "<lines>a\r\nb</lines>\r\n</ui>");
        dir.WriteFile("data/localmap.xml", Sheet("localmap", "<waterUpdateFrequency>30"
                                                             "</waterUpdateFrequency>"));
        // All 120 elements are closed properly, so only the depth can make this parse fail.
        std::string deep;
        for (int i = 0; i < 120; ++i)
            deep += "<d>";
        for (int i = 0; i < 120; ++i)
            deep += "</d>";
        dir.WriteFile("data/tribes.xml", deep);
        dir.WriteFile("data/options.xml", Sheet("options", "<display/>"));
    }
};

} // namespace

TEST(XmlStore, MissingAndBrokenFilesReadAsEmpty)
{
    StoreFixture fixture;
    XMLStore store;

    // The whole log is compared, which also shows that the seven other files loaded without a
    // message.
    const std::string log = fixture.dir.ReadFile("log.txt");
    EXPECT_EQ(log, "\nERROR: XMLStore cannot load: data/flora.xml XML_ERROR_FILE_NOT_FOUND"
                   "\nERROR: XMLStore cannot load: data/remains.xml XML_ERROR_MISMATCHED_ELEMENT"
                   "\nERROR: XMLStore cannot load: data/tribes.xml XML_ELEMENT_DEPTH_EXCEEDED");

    // Even a file that failed to load must leave a document behind. The assertion ends the test on
    // a null pointer, because the checks below dereference these sheets.
    for (XMLDoc* doc :
         {store.m_animalSheet, store.m_buildingSheet, store.m_itemSheet, store.m_floraSheet,
          store.m_remainsSheet, store.m_resourcesSheet, store.m_uiSheet, store.m_localMapSheet,
          store.m_tribesSheet, store.m_optionsSheet})
        ASSERT_NE(doc, nullptr);
    // A failed load leaves an empty document with its error cleared, not a half-parsed tree.
    for (XMLDoc* bad : {store.m_floraSheet, store.m_remainsSheet, store.m_tribesSheet}) {
        EXPECT_EQ(bad->RootElement(), nullptr);
        EXPECT_EQ(bad->FirstChild(), nullptr);
        EXPECT_FALSE(bad->Error());
    }
    EXPECT_TRUE(store.m_floraEntries.empty());
    EXPECT_TRUE(store.m_remainsEntries.empty());
    EXPECT_EQ(ReadCInt("waterUpdateFrequency", store.m_localMapSheet), 30);
    EXPECT_TRUE(HasC(store.m_optionsSheet, "display"));
}

// One sentence per file that the game cannot start with: what the loader found, else the
// sections it lacks.
TEST(XmlStore, DataFaultsNameEachFileAndWhatIsWrong)
{
    StoreFixture fixture;
    // These two files replace the fixture's versions before the store reads them.
    fixture.dir.WriteFile("data/UI.xml", "");
    fixture.dir.WriteFile("data/building.xml", "<Hut type=\"obj\"/><Meeting type=\"obj\"/>");
    XMLStore store;
    const std::vector<std::string>& faults = store.GetDataFaults();
    // Seven of the nine sentences are spelled out below; the count catches one too many or too
    // few.
    EXPECT_EQ(faults.size(), 9u) << "every file of the fixture falls short";
    // Each sentence must match in full, but its place in the list is left open.
    for (const char* fault :
         {"data/UI.xml is empty.", "data/building.xml has more than one top element.",
          "data/flora.xml is missing.", "data/animal.xml lacks \"Homo\".",
          "data/item.xml lacks \"Knife\", \"Bag\".", "data/remains.xml is damaged near line 1.",
          "data/resources.xml lacks \"Fire\"."})
        EXPECT_NE(std::find(faults.begin(), faults.end(), fault), faults.end()) << fault;
}

TEST(XmlStore, TextsKeepBlanksDecodeEntitiesAndLineEnds)
{
    StoreFixture fixture;
    XMLStore store;
    EXPECT_EQ(ElemText(store.m_uiSheet->RootElement()->FirstChildElement("pad")), " 5 ");
    // The named entity gives "&" and the character code 65 gives "A".
    EXPECT_EQ(ElemText(store.m_uiSheet->RootElement()->FirstChildElement("ent")), "&A");
    // tinyxml2 turns the CR LF pair inside the text into a single LF.
    EXPECT_EQ(ElemText(store.m_uiSheet->RootElement()->FirstChildElement("lines")), "a\nb");
}

TEST(XmlStore, EntryListsFollowTheTypeMark)
{
    StoreFixture fixture;
    XMLStore store;
    // Entries come in document order with the second Twig kept. Both is listed although neither it
    // nor Shared names a category, since only the type mark counts here.
    EXPECT_EQ(Descs(store.m_itemEntries),
              (std::vector<std::string>{"Wood/Twig", "Wood/Log", "Wood/Twig", "Shared/Both",
                                        "Chunk/Flint"}));
    EXPECT_EQ(Descs(store.m_resourcesEntries), (std::vector<std::string>{"Rock/Boulder"}));
    EXPECT_EQ(Descs(store.m_animalEntries), (std::vector<std::string>{"Deer/Red"}));
    EXPECT_EQ(Descs(store.m_buildingEntries),
              (std::vector<std::string>{"Hut/Leaf", "Shared/Both"}));

    // The root's child has no type mark and so gives no entry. The flora document has no root at
    // all, and listing it must give an empty list too.
    auto rootOnly = std::make_unique<tinyxml2::XMLDocument>();
    rootOnly->Parse("<items><category>Wood</category></items>");
    EXPECT_TRUE(ListSheetEntries(rootOnly.get()).empty());
    EXPECT_TRUE(ListSheetEntries(store.m_floraSheet).empty());
}

TEST(XmlStore, GetSheetForInfo)
{
    StoreFixture fixture;
    XMLStore store;
    struct Case {
        ObjInfo info;
        XMLDoc* sheet;
        std::string log;
    };
    // Type and name must both match an entry exactly, case included. Otherwise the item sheet is
    // returned and an alert is logged. Shared/Both, found in two sheets, gives the item sheet
    // without an alert, while Carcass/Body fails because its file did not load.
    const Case cases[] = {
        {ObjInfo("Wood", "Log"), store.m_itemSheet, ""},
        {ObjInfo("Rock", "Boulder"), store.m_resourcesSheet, ""},
        {ObjInfo("Deer", "Red"), store.m_animalSheet, ""},
        {ObjInfo("Hut", "Leaf"), store.m_buildingSheet, ""},
        {ObjInfo("Shared", "Both"), store.m_itemSheet, ""},
        {ObjInfo("Tree", "Oak"), store.m_itemSheet, "\nALERT: GetSheetForInfo no sheet: Oak Tree"},
        {ObjInfo("Carcass", "Body"), store.m_itemSheet,
         "\nALERT: GetSheetForInfo no sheet: Body Carcass"},
        {ObjInfo("Wood", ""), store.m_itemSheet, "\nALERT: GetSheetForInfo no sheet: Wood"},
        {ObjInfo("Ground", "Clay"), store.m_itemSheet,
         "\nALERT: GetSheetForInfo no sheet: Clay Ground"},
        {ObjInfo("Wood", "twig"), store.m_itemSheet,
         "\nALERT: GetSheetForInfo no sheet: twig Wood"},
    };
    for (const Case& c : cases) {
        // A fresh directory for each case gives it a log of its own, so the comparison sees only
        // this lookup's alert. The store has already read its data and needs no files here.
        testing_support::TempWorkDir quiet;
        ObjInfo info = c.info;
        // The listed entries have a chance of 1, so 0.3 shows that the lookup goes by type and
        // name alone.
        info.m_chance = 0.3f;
        EXPECT_EQ(store.GetSheetForInfo(info), c.sheet) << info.GetDesc();
        EXPECT_EQ(quiet.ReadFile("log.txt"), c.log) << info.GetDesc();
    }
}

TEST(XmlStore, ListEntriesOfCategory)
{
    StoreFixture fixture;
    XMLStore store;
    // An entry without a category takes its parent's, and its own goes first. Both Twigs therefore
    // count as Wood, while Log, under the same parent, is a Piece.
    EXPECT_EQ(Descs(ListEntriesOfCategory(store.m_itemSheet, "Wood")),
              (std::vector<std::string>{"Wood/Twig", "Wood/Twig"}));
    EXPECT_EQ(Descs(ListEntriesOfCategory(store.m_itemSheet, "Piece")),
              (std::vector<std::string>{"Wood/Log", "Chunk/Flint"}));
    // The category is compared exactly: neither another case nor a trailing blank is forgiven.
    EXPECT_TRUE(ListEntriesOfCategory(store.m_itemSheet, "wood").empty());
    EXPECT_TRUE(ListEntriesOfCategory(store.m_itemSheet, "Wood ").empty());
    // An empty category finds the entries that have none, either of their own or from the parent.
    EXPECT_EQ(Descs(ListEntriesOfCategory(store.m_itemSheet, "")),
              (std::vector<std::string>{"Shared/Both"}));
}

TEST(XmlStore, TaskTypeNames)
{
    StoreFixture fixture;
    XMLStore store;
    EXPECT_EQ(store.m_taskTypeNames.size(), 13u);
    // Two task numbers may share one name, as 3 and 4 do.
    EXPECT_EQ(store.GetTaskTypeName(3), "Extract");
    EXPECT_EQ(store.GetTaskTypeName(4), "Extract");
    EXPECT_EQ(store.GetTaskTypeName(14), "Reset Trap");
    EXPECT_EQ(store.GetTaskTypeName(6), "");
    EXPECT_EQ(store.GetTaskTypeName(0), "");
    // Asking for an unknown number gives an empty name and must not add a key, as operator[] on a
    // map would.
    EXPECT_EQ(store.m_taskTypeNames.size(), 13u);
    EXPECT_EQ(store.m_taskTypeNames.count(6), 0u);
}

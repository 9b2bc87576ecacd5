// The thoughts of two-legged creatures: what each way of adding one stores and shows, the
// repeat test against the newest thoughts, the limit of 180 and the record.

#include "CreatureKit.h"

#include <gtest/gtest.h>

#include <functional>

using namespace creatures_test;

TEST(ThoughtList, EachWrapperStoresItsKindAndDetailAndShowsOrRepeatsAsItShould)
{
    CreatureKit kit;
    struct Case {
        const char* name;
        std::function<void(Animal&, const std::string&)> add;
        bool label, repeats;
        int kind;
        std::string detail;
    };
    const Case cases[] = {
        {"Say", [](Animal& a, const std::string& t) { a.Say(t, "d"); }, false, true, 1, "d"},
        {"Announce", [](Animal& a, const std::string& t) { a.Announce(t); }, true, false, 0, ""},
        {"AddFeeling", [](Animal& a, const std::string& t) { a.AddFeeling(t, "d"); }, false, false,
         2, "d"},
        {"AddNote", [](Animal& a, const std::string& t) { a.AddNote(t, "d"); }, false, false, 0,
         "d"},
        {"Alert", [](Animal& a, const std::string& t) { a.Alert(t, "d"); }, true, false, 0, "d"},
    };
    for (const Case& c : cases) {
        boost::shared_ptr<Human> person = kit.Member(3, 3);
        const std::string text = std::string("A thought by ") + c.name;
        c.add(*person, text);
        c.add(*person, text);
        const std::vector<Thought> thoughts = person->GetThoughts();
        ASSERT_EQ(thoughts.size(), c.repeats ? 2u : 1u) << c.name;
        EXPECT_EQ(thoughts.back().GetText(), text) << c.name;
        EXPECT_EQ(thoughts.back().GetKind(), c.kind) << c.name;
        EXPECT_EQ(thoughts.back().GetDetail(), c.detail) << c.name;
        EXPECT_EQ(thoughts.front().GetSerial(), 1) << c.name;
        EXPECT_EQ(person->GetThoughtSerial(), static_cast<int>(thoughts.size())) << c.name;
        EXPECT_EQ(person->m_labelText, c.label ? text : "") << c.name;
        EXPECT_FALSE(person->m_labelPinned) << c.name;

        // A four-legged creature has no thoughts and shows nothing.
        boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 4, 4);
        c.add(*bear, text);
        EXPECT_EQ(bear->m_labelText, "") << c.name;
    }
}

TEST(ThoughtList, AFullListKeepsTheNewest180AndTestsRepeatsAgainstTheNewestThree)
{
    CreatureKit kit;
    boost::shared_ptr<Human> person = kit.Member(3, 3);
    for (int i = 1; i <= 200; ++i)
        person->AddNote("Note " + std::to_string(i), "");
    std::vector<Thought> thoughts = person->GetThoughts();
    ASSERT_EQ(thoughts.size(), 180u);
    EXPECT_EQ(thoughts.front().GetText(), "Note 21");
    EXPECT_EQ(thoughts.back().GetSerial(), 200);
    for (std::size_t i = 1; i < thoughts.size(); ++i)
        EXPECT_EQ(thoughts[i].GetSerial(), thoughts[i - 1].GetSerial() + 1);

    // One of the newest three, with another detail: a repeat, ignored without a label.
    person->Alert("Note 198", "another detail");
    EXPECT_EQ(person->GetThoughtSerial(), 200);
    EXPECT_EQ(person->m_labelText, "");
    // The fourth newest and a long-dropped one are new again: the oldest makes way.
    for (const char* text : {"Note 197", "Note 1"}) {
        person->Alert(text, "");
        thoughts = person->GetThoughts();
        ASSERT_EQ(thoughts.size(), 180u);
        EXPECT_EQ(thoughts.back().GetText(), text);
        EXPECT_EQ(person->m_labelText, text);
    }
    EXPECT_EQ(person->GetThoughtSerial(), 202);
    EXPECT_EQ(thoughts.front().GetText(), "Note 23");
}

TEST(ThoughtList, TheRecordKeepsTheThoughtsAndTheSerialNeverFallsBelowTheLast)
{
    CreatureKit kit;
    boost::shared_ptr<Human> person = kit.Member(3, 3);
    person->AddFeeling("Hungry!", "my belly");
    person->Say("I swing my fists furiously", "");
    person->AddNote("Unique note", "");
    std::string text = testing_support::SaveToText(boost::shared_ptr<VGO>(person));
    auto back = boost::dynamic_pointer_cast<Human>(SaveAndLoad(person));
    ASSERT_TRUE(back);
    const std::vector<Thought> saved = person->GetThoughts();
    const std::vector<Thought> loaded = back->GetThoughts();
    ASSERT_EQ(loaded.size(), saved.size());
    for (std::size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(loaded[i].GetText(), saved[i].GetText());
        EXPECT_EQ(loaded[i].GetKind(), saved[i].GetKind());
        EXPECT_EQ(loaded[i].GetDetail(), saved[i].GetDetail());
        EXPECT_EQ(loaded[i].GetSerial(), saved[i].GetSerial());
    }
    EXPECT_EQ(back->GetThoughtSerial(), 3);
    EXPECT_EQ(back->m_firstName, person->m_firstName);

    // A damaged record whose serial lags behind its last thought: raised, so no serial repeats.
    const std::string tail = "11 Unique note 0 0  3 3";
    const std::size_t at = text.find(tail);
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, tail.size(), "11 Unique note 0 0  3 1");
    boost::shared_ptr<VGO> damaged;
    testing_support::LoadFromText(text, damaged);
    auto lagging = boost::dynamic_pointer_cast<Human>(damaged);
    ASSERT_TRUE(lagging);
    EXPECT_EQ(lagging->GetThoughtSerial(), 3);
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Loaded thought serial below the last thought: 1"), 1);

    // Loaded outside a world, each copy holds itself and nobody owns its family: let both go.
    for (const boost::shared_ptr<Human>& copy : {back, lagging}) {
        FamilyUnit* family = copy->m_family;
        copy->Remove();
        delete family;
    }
}

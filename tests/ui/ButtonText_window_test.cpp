#include "ui/widgets/ButtonCheckBox.h"
#include "ui/widgets/ButtonText.h"

#include "WidgetKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>

using widget_test::WidgetKit;

TEST(ButtonTextLayout, TheLabelStandsWhereTheRulesPutIt)
{
    WidgetKit kit;
    struct Row {
        const char* name;
        bool centred;
        bool rightAligned;
        int shift;
        float scale;
        // the label's place from the label width w, by the rules written out
        std::function<sf::Vector2f(float w)> place;
    };
    const std::vector<Row> rows = {
        {"plain", false, false, 0, 1, [](float) { return sf::Vector2f(6, 2); }},
        {"centred", true, false, 0, 1, [](float w) { return sf::Vector2f((192 - w) * 0.5f, -2); }},
        // The text block, value column included, ends 6 before the right end.
        {"right-aligned", false, true, 0, 1, [](float w) { return sf::Vector2f(186 - 96 - w, 2); }},
        {"shifted left by a negative shift", false, false, -48, 1,
         [](float) { return sf::Vector2f(46, 2); }},
        {"plain at 1.5", false, false, 0, 1.5f, [](float) { return sf::Vector2f(9, 5); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<ButtonText> button(CreateButtonText("Chop wood", "Button192x36", &kit.art));
        button->SetCentred(row.centred);
        button->SetRightAligned(row.rightAligned);
        button->SetTextShift(row.shift);
        button->SetValue("12", 96);
        button->SetValue("", 96); // "" is never drawn and has no width
        button->SetPosition(0, 0, row.scale);
        const float w = button->GetLabelText().getLocalBounds().width;
        ASSERT_GT(w, 40);
        EXPECT_EQ(button->GetLabelText().getPosition(), row.place(w));
        EXPECT_EQ(button->GetValueText().getPosition(),
                  row.place(w) + sf::Vector2f(96 * row.scale, 0));
    }
}

TEST(ButtonTextLayout, TheLabelPastThePictureIsClickable)
{
    WidgetKit kit;
    std::unique_ptr<ButtonText> button(CreateButtonText("A long label", "Button24x24", &kit.art));
    // Beside its picture, as a check box's label stands.
    button->SetTextShift(-36);
    button->SetPosition(100, 50, 1.5f);
    const sf::Text& label = button->GetLabelText();
    const float drawnEnd = label.getPosition().x + label.getLocalBounds().width * 1.5f;
    ASSERT_GT(drawnEnd, 100 + 24 * 1.5f);
    kit.MoveTo(drawnEnd + 11.9f, 50 + 35);
    EXPECT_TRUE(button->IsMouseOver(kit.clicker));
    kit.MoveTo(drawnEnd + 12, 50 + 35);
    EXPECT_FALSE(button->IsMouseOver(kit.clicker));
    kit.MoveTo(drawnEnd, 50 + 36); // below the picture's height
    EXPECT_FALSE(button->IsMouseOver(kit.clicker));
    kit.MoveTo(99.9f, 60);
    EXPECT_FALSE(button->IsMouseOver(kit.clicker));
}

// Where each text may end, by the rule written out: a label on a seen picture ends a margin
// inside it and before the value's column; a value that starts on the picture ends inside it
// too; a text beside its picture, or on one all but invisible, is free unless the owner gives
// a room. A text that does not fit is shortened to a start of itself and an ellipsis.
TEST(ButtonTextLayout, TextsKeepToThePictureTheyStandOnOrToTheirRoom)
{
    WidgetKit kit;
    const std::string longLabel = "Materials required for the longest recipe";
    const std::string longValue = "Temperate lowland of grass and soil over clay and sand";
    struct Row {
        const char* name;
        sf::Uint8 alpha;
        int valueOffset;
        float room;
        float labelEnd, valueEnd; // unscaled from the button's left; 0: free
    };
    // The label starts 6 in and keeps 8 from the value's column, or 6 from the picture's end.
    const Row rows[] = {
        {"both on the picture", 255, 96, 0, 6 + 96 - 8, 192 - 6},
        {"the value beside the picture", 255, 256, 0, 192 - 6, 0},
        {"a picture all but invisible", 1, 256, 0, 6 + 256 - 8, 0},
        {"beside the picture, in a room", 1, 256, 600, 6 + 256 - 8, 600},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<ButtonText> button(CreateButtonText(longLabel, "Button192x36", &kit.art));
        button->SetAlpha(row.alpha);
        button->SetValue(longValue, row.valueOffset);
        button->SetTextRoom(row.room);
        button->SetPosition(0, 0, 1);
        for (const auto& [text, full, end] :
             {std::make_tuple(&button->GetLabelText(), longLabel, row.labelEnd),
              std::make_tuple(&button->GetValueText(), longValue, row.valueEnd)}) {
            const std::string shown = text->getString().toAnsiString();
            const float right = text->findCharacterPos(text->getString().getSize()).x;
            if (end == 0) {
                EXPECT_EQ(shown, full);
                continue;
            }
            EXPECT_LE(right, end + 0.5f) << shown;
            EXPECT_LT(shown.size(), full.size());
            const sf::String drawn = text->getString();
            ASSERT_FALSE(drawn.isEmpty());
            EXPECT_EQ(drawn[drawn.getSize() - 1], sf::Uint32(0x2026)) << shown;
            EXPECT_EQ(full.rfind(shown.substr(0, shown.size() - 1), 0), 0u) << shown;
        }
    }
}

TEST(ButtonTextLayout, LooksRotationFactoriesAndTheCheckBox)
{
    WidgetKit kit;
    std::unique_ptr<ButtonText> button(CreateButtonText("Stone", "Button192x36", &kit.art));
    EXPECT_EQ(button->GetCharacterSize(), 24u);
    EXPECT_EQ(button->GetValueText().getCharacterSize(), 24u);
    std::unique_ptr<ButtonText> large(CreateButtonTextLarge("Map", "Button192x48", &kit.art));
    EXPECT_EQ(large->GetCharacterSize(), 34u);
    EXPECT_EQ(large->GetValueText().getCharacterSize(), 34u);
    EXPECT_EQ(large->GetLabel(), "Map");
    EXPECT_EQ(CreateButtonText("Map", "Button192x48", nullptr), nullptr);

    button->SetTextColour(sf::Color::Red);
    button->Disable();
    button->ResetLook();
    EXPECT_EQ(button->GetColour(), sf::Color::Black);
    EXPECT_EQ(button->GetLabelText().getFillColor(), sf::Color::White);
    EXPECT_EQ(button->GetValueText().getFillColor(), sf::Color::White);

    button->SetValue("3", 40);
    button->Rotate(-90);
    EXPECT_EQ(button->GetRotation(), 270);
    EXPECT_EQ(button->GetLabelText().getRotation(), 270);
    EXPECT_EQ(button->GetValueText().getRotation(), 0);

    // The degree sign of the 8-bit texts survives.
    button->SetLabel("20.0\xB0"
                     "C");
    EXPECT_EQ(button->GetLabelText().getString()[4], 0xB0u);

    std::unique_ptr<ButtonCheckBox> box(
        CreateCheckBox("ButtonCheck0", "ButtonCheck1", &kit.art, false));
    EXPECT_EQ(box->GetTexture(), &kit.art.GetUITexture("ButtonCheck0"));
    box->SetPosition(0, 0, 1);
    kit.MoveTo(10, 10);
    EXPECT_TRUE(box->IsClicked(kit.clicker));
    EXPECT_FALSE(box->IsChecked()); // the owner flips it
    box->SetChecked(true, &kit.art);
    EXPECT_TRUE(box->IsChecked());
    EXPECT_EQ(box->GetTexture(), &kit.art.GetUITexture("ButtonCheck1"));
}

/*
 * Checks a single button's look, picture lookup, XML loading, clicks and hit area. The look tests
 * run short sequences of calls on a new button and compare the final colour and flags, because the
 * result depends on the order of the calls. The hit tests place a button with SetPosition, move
 * the kit's cursor and ask whether it is over the picture or its corner badge. Warnings and sounds
 * are read back through the kit, so failures that leave the button unchanged are still observed.
 */
#include "ui/widgets/Button.h"

#include "WidgetKit.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <functional>
#include <memory>

using widget_test::WidgetKit;

namespace {

const sf::Color kWhite(255, 255, 255, 255);
// Dimmed and pressed share the same grey; only the alpha, 196 against 255, tells them apart in a
// comparison.
const sf::Color kDimmed(127, 127, 127, 196);
const sf::Color kPressed(127, 127, 127, 255);
const sf::Color kBlack(0, 0, 0, 255);

using Step = std::function<void(Button&, WidgetKit&)>;

const Step kDim = [](Button& b, WidgetKit&) { b.Dim(); };
const Step kDisable = [](Button& b, WidgetKit&) { b.Disable(); };
const Step kEnable = [](Button& b, WidgetKit&) { b.Enable(); };
// On an enabled button this clears the dimming, while a disabled one keeps its black and its
// flags.
const Step kReset = [](Button& b, WidgetKit&) { b.ResetLook(); };

} // namespace

TEST(ButtonLooks, EachSequenceEndsInItsColourAndFlags)
{
    struct Row {
        const char* name;
        std::vector<Step> steps;
        sf::Color colour;
        // Checked apart from the colour because the two can disagree: after a release the button
        // is white while this flag is still set, and a disabled button is black with or without
        // it.
        bool dimmed;
        bool disabled;
    };
    const std::vector<Row> rows = {
        {"new button", {}, kWhite, false, false},
        {"enabling a dimmed button shows it dimmed",
         {kDim, kDisable, kEnable},
         kDimmed,
         true,
         false},
        {"SetDisabled(false) likewise",
         {kDim, kDisable, [](Button& b, WidgetKit&) { b.SetDisabled(false); }},
         kDimmed,
         true,
         false},
        {"a disabled button stays black and dimmed on reset",
         {kDim, kDisable, kReset},
         kBlack,
         true,
         true},
        {"an enabled button turns white on reset", {kDim, kReset}, kWhite, false, false},
        {"DimIfEnabled leaves a disabled button",
         {kDisable, [](Button& b, WidgetKit&) { b.DimIfEnabled(); }},
         kBlack,
         false,
         true},
        {"highlighted",
         {[](Button& b, WidgetKit&) { b.SetHighlighted(true); }},
         sf::Color(220, 220, 220, 255),
         false,
         false},
        {"pressed keeps the dimmed flag",
         {kDim, [](Button& b, WidgetKit&) { b.ShowPressed(); }},
         kPressed,
         true,
         false},
        {"alpha",
         {[](Button& b, WidgetKit&) { b.SetAlpha(40); }},
         sf::Color(255, 255, 255, 40),
         false,
         false},
        {"hidden",
         {[](Button& b, WidgetKit&) { b.Hide(); }},
         sf::Color(255, 255, 255, 0),
         false,
         false},
        {"an unknown picture clears the flag, not the colour",
         {kDim, [](Button& b, WidgetKit& k) { b.SetImage("NoSuchPicture", &k.art); }},
         kDimmed,
         false,
         false},
        {"a held button over nothing keeps its look",
         {kDim,
          [](Button& b, WidgetKit& k) {
              // The button was given no position, and (600, 400) misses it. Holding the mouse
              // elsewhere must not repaint it, so the dimmed colour stays.
              k.held.left = true;
              k.MoveTo(600, 400);
              b.UpdatePressed(k.clicker);
          }},
         kDimmed,
         true,
         false},
        {"a held button under the cursor shows pressed",
         {[](Button& b, WidgetKit& k) {
             // (5, 5) hits the unplaced button near its origin. Both the held mouse and the cursor
             // on the picture are needed for the pressed look.
             k.held.left = true;
             k.MoveTo(5, 5);
             b.UpdatePressed(k.clicker);
         }},
         kPressed,
         false,
         false},
        {"a released button shows normal, keeping the flag",
         {kDim,
          [](Button& b, WidgetKit& k) {
              // With the mouse up the normal colour is painted even over a dimmed button, so
              // whoever needs the dimmed look must apply it again after UpdatePressed.
              k.held.left = false;
              b.UpdatePressed(k.clicker);
          }},
         kWhite,
         true,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets its own kit and button, so a held mouse or a changed look cannot leak into
        // the next row.
        WidgetKit kit;
        std::unique_ptr<Button> button(Button::Create("Button192x36", &kit.art));
        for (const Step& step : row.steps)
            step(*button, kit);
        EXPECT_EQ(button->GetColour(), row.colour);
        EXPECT_EQ(button->IsDimmed(), row.dimmed);
        EXPECT_EQ(button->IsDisabled(), row.disabled);
    }
}

TEST(ButtonLooks, PicturesComeFromTheFirstSheetThatHasThem)
{
    WidgetKit kit;
    std::unique_ptr<Button> button(Button::Create("Error", &kit.art));
    // "Error" is in all three sheets.
    EXPECT_EQ(button->GetTexture(), &kit.art.GetUITexture("Error"));
    // A name found in the terrain sheet works just as well, so callers need not know which sheet
    // holds a picture.
    button->SetImage("MouseHover", &kit.art);
    EXPECT_EQ(button->GetTexture(), &kit.art.GetTerrainTexture("MouseHover"));

    // The rectangle stays: swapping pictures of one size keeps a narrowed bar narrowed.
    button->SetImage("Button192x36", &kit.art);
    button->SetTextureRect(sf::IntRect(0, 0, 10, 12));
    button->SetImage("AlertSave", &kit.art);
    EXPECT_EQ(button->GetTexture(), &kit.art.GetUITexture("AlertSave"));
    EXPECT_EQ(button->GetTextureRect(), sf::IntRect(0, 0, 10, 12));

    // A failed lookup keeps the old texture and logs one warning, so a misspelt name shows up as a
    // stale picture plus a log line.
    button->SetImage("NoSuchPicture", &kit.art);
    EXPECT_EQ(button->GetTexture(), &kit.art.GetUITexture("AlertSave"));
    EXPECT_EQ(kit.LogCount("WARNING: Image does not exist: NoSuchPicture"), 1);
}

TEST(ButtonLooks, OnlyAnEnabledButtonUnderTheCursorClicksAndSounds)
{
    WidgetKit kit;
    std::unique_ptr<Button> button(Button::Create("Button192x36", &kit.art));
    button->SetPosition(100, 100, 1);
    kit.MoveTo(150, 110);
    // The cursor is already on the button, so being disabled is the only reason this click fails,
    // and it must fail silently.
    button->Disable();
    EXPECT_FALSE(button->IsClicked(kit.clicker));
    EXPECT_TRUE(kit.Sounds().empty());
    button->Enable();
    EXPECT_TRUE(button->IsClicked(kit.clicker));
    EXPECT_EQ(kit.Sounds(), std::vector<std::string>{"leftclick"});
    kit.MoveTo(50, 110);
    EXPECT_FALSE(button->IsClicked(kit.clicker));
    // The earlier "leftclick" is no longer reported, so an empty list here means that the miss
    // itself made no sound.
    EXPECT_TRUE(kit.Sounds().empty());
}

TEST(ButtonLooks, MissingAttributesReadAsEmptyWithAWarning)
{
    WidgetKit kit;
    tinyxml2::XMLDocument doc;
    // The text holds three top-level elements side by side, which tinyxml2 accepts; each is
    // fetched by name below. Parsing is asserted because a failed parse would leave null elements
    // to load from.
    ASSERT_EQ(doc.Parse("<b1 image=\"Button192x36\"><tip string=\"Chop\"/></b1>"
                        "<b2><tip/></b2><b3 image=\"Button24x24\"/>"),
              tinyxml2::XML_SUCCESS);
    Button button;
    button.LoadFromXML(doc.FirstChildElement("b1"), &kit.art);
    EXPECT_EQ(button.GetTexture(), &kit.art.GetUITexture("Button192x36"));
    EXPECT_EQ(button.GetTip(), "Chop");
    // The same button is loaded again, so the empty tip shows that "Chop" was overwritten and not
    // merely left unset.
    button.LoadFromXML(doc.FirstChildElement("b2"), &kit.art);
    EXPECT_EQ(button.GetTip(), "");
    EXPECT_EQ(kit.LogCount("WARNING: Missing attribute image in element: b2"), 1);
    EXPECT_EQ(kit.LogCount("WARNING: Missing attribute string in element: tip"), 1);
    button.LoadFromXML(doc.FirstChildElement("b3"), &kit.art);
    EXPECT_EQ(button.GetTip(), ""); // no tip child: no warning either
    // The count covers the whole test: one warning for the image and one for the string, both from
    // b2, and none added by b3.
    EXPECT_EQ(kit.LogCount("WARNING: Missing attribute"), 2);
}

TEST(ButtonHitTest, TheWholePictureAtTheScaleCounts)
{
    struct Row {
        float scale;
        int fillPercent; // -1: untouched
        sf::Vector2f point;
        bool hit;
        // Expected width in unscaled pixels, which the fill changes and the scale does not. Fill
        // is clamped to 0 to 100: 50 gives 152 / 2 = 76, 150 gives 152 and -30 gives 0.
        int shownWidth;
    };
    // A 152 x 48 picture at (10, 20): at scale 1 it covers [10, 162) x [20, 68), at 1.5
    // [10, 238) x [20, 92).
    const std::vector<Row> rows = {
        {1, -1, {10, 20}, true, 152},      {1, -1, {9.9f, 20}, false, 152},
        {1, -1, {161, 67}, true, 152},     {1, -1, {162, 67}, false, 152},
        {1, -1, {161, 68}, false, 152},    {1.5f, -1, {237, 91}, true, 152},
        {1.5f, -1, {238, 92}, false, 152}, {1.5f, -1, {238, 91}, false, 152},
        {1.5f, 150, {237, 91}, true, 152}, {1.5f, 0, {237, 91}, true, 0},
        {1.5f, 0, {10, 20}, true, 0},      {1.5f, 50, {237, 91}, true, 76},
        {1.5f, -30, {237, 91}, true, 0},
    };
    WidgetKit kit;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.scale << " fill " << row.fillPercent << " at "
                                        << row.point.x << "," << row.point.y);
        std::unique_ptr<Button> button(Button::Create("Button152x48", &kit.art));
        if (row.fillPercent != -1)
            button->SetFillPercent(row.fillPercent);
        button->SetPosition(10, 20, row.scale);
        kit.MoveTo(row.point.x, row.point.y);
        // The hit area ignores the fill: an empty bar at scale 1.5 is still hit at (237, 91). Left
        // and top edges count as inside, right and bottom ones as outside.
        EXPECT_EQ(button->IsMouseOver(kit.clicker), row.hit);
        EXPECT_EQ(button->GetTextureRect(), sf::IntRect(0, 0, row.shownWidth, 48));
        // The size follows the visible part, so it must not be used in place of the hit area for a
        // partly filled bar.
        EXPECT_EQ(button->GetSize(), sf::Vector2f(row.shownWidth, 48));
    }
}

TEST(ButtonHitTest, TheBadgeMeetsTheCornerOnlyWhenShown)
{
    WidgetKit kit;
    std::unique_ptr<Button> button(Button::Create("Button152x48", &kit.art));
    button->SetPosition(10, 20, 1.5f);
    // At scale 1.5 the picture ends at x = 10 + 228 = 238. A badge 24 wide covers x from 214 to
    // 238, so this point will be on it once it is shown.
    kit.MoveTo(230, 85);
    EXPECT_FALSE(button->IsMouseOverOverlay(kit.clicker));
    EXPECT_EQ(button->GetOverlayBounds().left, 0); // not placed while hidden

    button->SetShowOverlay(true);
    EXPECT_EQ(button->GetOverlayBounds().left, 0); // placed at the next layout
    // Showing the badge only sets it up to be drawn; this second call gives it its place.
    button->SetPosition(10, 20, 1.5f);
    const sf::FloatRect sprite = button->GetGlobalBounds();
    const sf::FloatRect badge = button->GetOverlayBounds();
    EXPECT_FLOAT_EQ(badge.width, 16 * 1.5f);
    EXPECT_FLOAT_EQ(badge.left + badge.width, sprite.left + sprite.width);
    EXPECT_FLOAT_EQ(badge.top + badge.height, sprite.top + sprite.height);
    EXPECT_TRUE(button->IsMouseOverOverlay(kit.clicker));
    // One pixel left of the badge is still on the button, so the two hit tests are separate
    // answers.
    kit.MoveTo(badge.left - 1, badge.top);
    EXPECT_FALSE(button->IsMouseOverOverlay(kit.clicker));
}

TEST(ButtonHitTest, AButtonWithoutAPictureLogsAndIsNeverHit)
{
    WidgetKit kit;
    Button button;
    button.SetPosition(10, 20, 1);
    kit.MoveTo(5, 6);
    EXPECT_FALSE(button.IsMouseOver(kit.clicker));
    EXPECT_FALSE(button.IsClicked(kit.clicker));
    // IsMouseOver and IsClicked each run the hit test once, and each run logs the button's
    // position and the cursor's, hence two of both lines.
    EXPECT_EQ(kit.LogCount("WARNING: Texture not set: 10.000000 20.000000"), 2);
    EXPECT_EQ(kit.LogCount("WARNING: Clicker pos: 5.000000 6.000000"), 2);
    EXPECT_TRUE(kit.Sounds().empty());

    // An unknown name still yields a button, only one without a texture, whereas a null art source
    // yields no button at all. Callers must be ready for both.
    std::unique_ptr<Button> unknown(Button::Create("NoSuchPicture", &kit.art));
    EXPECT_EQ(unknown->GetTexture(), nullptr);
    EXPECT_FALSE(unknown->IsMouseOver(kit.clicker));
    EXPECT_EQ(Button::Create("Button24x24", nullptr), nullptr); // headless: no widgets
}

// Draws every widget at the UI scales 1 and 1.5 into "widget-gallery.png" in the test folder of
// the build, to look at.

#include "ui/hud/UI.h"
#include "ui/widgets/ArrowButtons.h"
#include "ui/widgets/BasicPanel.h"
#include "ui/widgets/ButtonCheckBox.h"
#include "ui/widgets/ButtonList.h"
#include "ui/widgets/ButtonSlider.h"
#include "ui/widgets/ButtonTable.h"
#include "ui/widgets/ButtonText.h"
#include "ui/widgets/ImagePicker.h"
#include "ui/widgets/LineChart.h"
#include "ui/widgets/TextBox.h"

#include "WidgetKit.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <memory>

using widget_test::WidgetKit;

namespace {

// One of each widget, laid out from (x, y) at the scale.
struct Gallery {
    // Create and the CreateXxx helpers hand back raw pointers, which these members take over with
    // reset; the list, table, panel and chart are held by value and set up through Init.
    std::unique_ptr<Button> button;
    std::unique_ptr<ButtonText> text;
    std::unique_ptr<ButtonCheckBox> box;
    std::unique_ptr<ButtonSlider> slider;
    std::unique_ptr<ArrowButtons> arrows;
    ButtonList<ButtonText, int> list;
    ButtonTable<int> table;
    BasicPanel panel;
    std::unique_ptr<TextBox> textBox;
    LineChart chart;
    std::unique_ptr<ImagePicker> picker;

    // Each widget is created, given its content and then positioned. Offsets are multiplied by s,
    // so the larger gallery keeps the arrangement of the small one: the text stands 60 pixels
    // below y at scale 1 and 90 at scale 1.5.
    Gallery(WidgetKit& kit, const EnginePtrs& ptrs, float x, float y, float s)
    {
        ArtManager* art = &kit.art;
        button.reset(Button::Create("Button152x48", art));
        button->SetShowOverlay(true);
        button->SetPosition(x, y, s);
        text.reset(CreateButtonText("Stone axe", "Button192x36", art));
        text->SetValue("12", 130);
        text->SetPosition(x, y + 60 * s, s);
        box.reset(CreateCheckBox("ButtonCheck0", "ButtonCheck1", art, true));
        box->SetPosition(x + 200 * s, y, s);
        slider.reset(CreateSlider(art, "Herds", 4, 0, 10));
        slider->SetLabelAbove(true);
        slider->SetPosition(x, y + 140 * s, s);
        arrows.reset(ArrowButtons::Create(art));
        arrows->CreateLeftRight(art);
        arrows->SetPosition(x + 280 * s, y + 20 * s, s);

        // One row fewer than the four items added below, so the list cannot show them all at once.
        list.m_rows = 3;
        list.m_spacingY = 40;
        list.Init(art, "Stock", true);
        for (const char* item : {"Log", "Stone", "Flint", "Hide"})
            list.AddItem(CreateButtonText(item, "Button128x40", art), 0);
        list.SetPosition(x, y + 200 * s, s);
        list.OffsetScrollButtons(-120, 0);

        table.Init(*art, "", "Profession", true);
        for (int c = 0; c < 3; ++c) {
            auto& column = table.AddColumn(*art, c == 0 ? "Default" : "Uk", c, 64, 32);
            // The image depends on row == c % 2, so the checked cell alternates: row 0 in columns
            // 0 and 2, row 1 in column 1.
            for (int row = 0; row < 2; ++row)
                column.AddItem(
                    CreateButtonText("", row == c % 2 ? "ButtonCheck1" : "ButtonCheck0", art), row);
        }
        // The header gets two names to match the two rows given to each column above.
        for (const char* row : {"Hunter", "Gatherer"})
            table.m_header.AddItem(CreateButtonText(row, "Button128x32", art), 0);
        table.SetPosition(x + 400 * s, y + 200 * s, s);

        panel.SetArtManager(art);
        panel.Init();
        panel.SetTitle("Winter is coming");
        // The literal is split after \xB0 because a hex escape takes in every hex digit that
        // follows. Joined with the C, it would read as the single escape \xB0C, which does not fit
        // a char.
        panel.SetMessage("The days grow short and the river freezes over. Gather wood and "
                         "food while you can, at 3\xB0"
                         "C.");
        panel.CreateButton1("Close", "");
        panel.CreateButton2("Delete", "");
        for (int pass = 0; pass < 2; ++pass)
            panel.SetPosition(x + 760 * s, y, s * 0.75f);

        textBox.reset(TextBox::Create(art, "TextBox152x32"));
        textBox->SetLabel("Name:");
        textBox->CreateButton(art, "Button96x32", "Rename");
        textBox->SetPosition({x + 100 * s, y + 380 * s}, s);

        chart.InitPtrs(ptrs);
        chart.Init(200, 100, "Days", "Prosperity");
        chart.SetTitle("Prosperity");
        chart.AddLegendEntry("Devav", sf::Color(102, 255, 102));
        chart.SetSeries({{0, 1}, {1, 4}, {2, 3}, {3, 6}}, 1, sf::Color(102, 255, 102));
        chart.SetPosition(x, y + 420 * s, s);

        picker.reset(ImagePicker::Create(ptrs, ButtonConfig{"Wall", "Palisade", false}));
        picker->SetPosition(x + 560 * s, y + 330 * s, s);
    }

    // Later draws cover earlier ones, so the panel goes first and cannot hide a widget that it
    // overlaps.
    void Draw(sf::RenderTarget& target)
    {
        panel.Draw(target);
        button->Draw(target);
        text->Draw(target);
        box->Draw(target);
        slider->Draw(target);
        arrows->Draw(target);
        list.Draw(target);
        table.Draw(target);
        textBox->Draw(target);
        chart.Draw(target);
        picker->Draw(target);
    }

    // The body runs before the members are destroyed, so arrows still points to a live object
    // here.
    ~Gallery() { arrows->DeleteButtons(); }
};

} // namespace

TEST(WidgetGallery, DrawsEveryWidgetAtTwoScales)
{
    // Taken before WidgetKit is built, because its RuntimeDir sets up a fresh working folder and
    // current_path would then name that one instead of the build's test folder.
    const boost::filesystem::path out = boost::filesystem::current_path() / "widget-gallery.png";
    WidgetKit kit;
    UI ui;
    EnginePtrs ptrs;
    ptrs.m_artManager = &kit.art;
    ptrs.m_ui = &ui;
    ptrs.m_clicker = &kit.clicker;
    ptrs.m_xmlStore = &kit.store;
    // The pointers are filled in first, and the galleries come after this call because their chart
    // and picker are given the same ptrs.
    ui.InitPtrs(ptrs, nullptr, nullptr);

    sf::RenderTexture target;
    ASSERT_TRUE(target.create(1900, 1600));
    target.clear(sf::Color(40, 60, 40));
    // Both galleries are declared after kit and ui, so they are destroyed before the art and the
    // UI that their widgets were given. The second starts at y 700, below the first, whose lowest
    // widget is placed at 40 + 420 = 460.
    Gallery small(kit, ptrs, 40, 40, 1);
    Gallery large(kit, ptrs, 40, 700, 1.5f);
    small.Draw(target);
    large.Draw(target);
    // SFML needs display() before the texture is read; without it the copied image may lack what
    // was drawn.
    target.display();
    const sf::Image image = target.getTexture().copyToImage();
    EXPECT_TRUE(image.saveToFile(out.string()));
    // The small gallery's button has its corner at (40, 40), so this pixel lies 20 inside it both
    // ways. If nothing had been drawn there, it would still have the clear colour.
    EXPECT_NE(image.getPixel(60, 60), sf::Color(40, 60, 40)); // the first button
}

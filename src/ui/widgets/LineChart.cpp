/*
 * Keeps series of data points and draws them as dots joined by thin rotated bars, with axes,
 * titles, range labels and a legend. SetSeries stores raw values and widens the axis ranges over
 * all series; the points get their screen places only in SetPosition, which must therefore follow
 * before Draw shows the new data. Series and segments are shared under one mutex, which is held
 * for short stretches and released before the axis texts are set or drawn.
 */
#include "ui/widgets/LineChart.h"

#include "core/Conversions.h"
#include "core/HexGeometry.h"
#include "shell/ArtManager.h"
#include "ui/hud/UI.h"
#include "ui/widgets/ButtonText.h"
#include "ui/widgets/DrawProbe.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace {

// Every chart's series and segments. A leaf of the global lock order: nothing else is taken
// and nothing is logged under it.
std::mutex chartMutex;

// Stands for "no previous point" in ReplaceSeries: a point that follows this value gets no
// segment.
const sf::Vector2f kGap(-9999, -9999);
const float kPi = 3.1415925f;

// Exactly equal values share a key (0 and -0 too); NaN equals nothing and gets none.
bool ValueKey(sf::Vector2f v, std::uint64_t& key)
{
    if (std::isnan(v.x) || std::isnan(v.y)) {
        return false;
    }
    // Zero and minus zero compare equal but differ in their bits, so both are turned into plain
    // zero before the bits are copied.
    const float x = v.x == 0 ? 0.0f : v.x;
    const float y = v.y == 0 ? 0.0f : v.y;
    std::uint32_t bx = 0;
    std::uint32_t by = 0;
    std::memcpy(&bx, &x, sizeof bx);
    std::memcpy(&by, &y, sizeof by);
    // The bits of x fill the upper half and those of y the lower, so two different pairs cannot
    // collide.
    key = (static_cast<std::uint64_t>(bx) << 32) | by;
    return true;
}

// The bar's turn so that a bar hanging down from the point reaches the previous point.
float BarRotation(sf::Vector2f at, sf::Vector2f previous)
{
    const float u = previous.x - at.x;
    const float v = previous.y - at.y;
    // When both points share an x this divides by zero, but the result is then unused: that case
    // is settled by the sign of v alone.
    const float a = std::atan((at.y - previous.y) / (at.x - previous.x));
    float degrees = 0;
    if (u < 0) {
        // Screen y grows downwards and a positive turn is clockwise. A previous point straight to
        // the left gives a = 0 and 90 degrees, which swings the hanging bar to the left; one
        // straight to the right gives -90.
        degrees = 90 + a * 180 / kPi;
    } else if (u > 0) {
        degrees = 90 - (kPi - a) * 180 / kPi;
    } else if (u == 0) {
        degrees = v < 0 ? 180 : 0;
    }
    return std::isnan(degrees) ? 0 : degrees;
}

// A white dot of radius 1 centred on its position. Copied, not built: a long series would
// compute the circle's outline once per point.
const sf::CircleShape& Dot()
{
    // Built once, on first use; the outline of 30 points is then copied with each dot.
    static const sf::CircleShape dot = [] {
        sf::CircleShape shape(1, 30);
        shape.setOrigin(1, 1);
        shape.setFillColor(sf::Color::White);
        return shape;
    }();
    return dot;
}

// Passes null through, so the result of a create call can be wrapped directly even when no widget
// was made.
ButtonText* HiddenText(ButtonText* text)
{
    if (text != nullptr) {
        text->Hide();
    }
    return text;
}

void PlaceText(ButtonText* text, float x, float y, float scale)
{
    if (text != nullptr) {
        text->SetPosition(x, y, scale);
    }
}

} // namespace

LineChart::~LineChart()
{
    m_legend.Clear();
    for (ButtonText* text :
         {m_xTitle, m_yTitle, m_title, m_minXLabel, m_minYLabel, m_maxXLabel, m_maxYLabel}) {
        // The chart owns these texts; delete does nothing on null, so the ones not made need no
        // test.
        delete text;
    }
}

void LineChart::Init(float width, float height, const std::string& xTitle,
                     const std::string& yTitle)
{
    // Stored before the early return, so even a chart without widgets knows its size and can place
    // its points.
    m_plotSize = sf::Vector2f(width, height);
    ArtManager* art = m_enginePtrs.m_artManager;
    if (art == nullptr) {
        return;
    }
    m_title = HiddenText(CreateButtonText(
        "", "Button192x36", static_cast<unsigned>(art->GetLargeTextSize()), art, "FONT1"));
    m_xAxis.setSize(sf::Vector2f(width, 4));
    m_yAxis.setSize(sf::Vector2f(4, height));
    m_background.setTexture(art->GetUITexture("Black"));
    m_background.setColor(sf::Color(255, 255, 255, 127));
    m_xTitle = HiddenText(CreateButtonText(xTitle, "Button24x24", art));
    m_yTitle = HiddenText(CreateButtonText(yTitle, "Button24x24", art));
    // No null test is needed, since CreateButtonText returns null only without an art manager. The
    // turn adds to the current one, so it is made once here and not at each layout.
    m_yTitle->Rotate(-90);
    // The four range labels come from the UI, so without one the chart has titles but no numbers.
    if (UI* ui = m_enginePtrs.m_ui) {
        for (ButtonText** label : {&m_minXLabel, &m_maxXLabel, &m_minYLabel, &m_maxYLabel}) {
            *label = HiddenText(ui->CreateButtonText("", "Button24x24"));
        }
    }
    m_legend.Init(art, "", false);
}

void LineChart::SetTitle(const std::string& title)
{
    if (m_title != nullptr) {
        m_title->SetLabel(title);
    }
}

void LineChart::SetAxisTitles(const std::string& xTitle, const std::string& yTitle)
{
    if (m_xTitle != nullptr) {
        m_xTitle->SetLabel(xTitle);
    }
    if (m_yTitle != nullptr) {
        m_yTitle->SetLabel(yTitle);
    }
}

void LineChart::Clear()
{
    std::lock_guard<std::mutex> lock(chartMutex);
    m_segments.clear();
    m_legend.Clear();
    m_series.clear();
}

void LineChart::AddLegendEntry(const std::string& name, sf::Color colour)
{
    ButtonText* entry = CreateButtonText("", "ChartLine", m_enginePtrs.m_artManager);
    if (entry != nullptr) {
        // The name is the entry's value, not its label, so it starts 96 pixels right of the
        // label's start and leaves the line picture clear.
        entry->SetValue(name, 96);
        entry->SetColour(colour);
    }
    // Without an art manager the entry is null but is still added, so code that walks the legend
    // must test the button.
    m_legend.AddItem(entry, colour);
}

void LineChart::SetSeries(const std::vector<sf::Vector2f>& points, int id, sf::Color colour)
{
    {
        std::lock_guard<std::mutex> lock(chartMutex);
        ReplaceSeries(points, id, colour);
    }
    // The number texts take the file lock: after the chart's lock, which is a leaf.
    ShowAxisLabels();
}

void LineChart::ReplaceSeries(const std::vector<sf::Vector2f>& points, int id, sf::Color colour)
{
    // Also creates the series for a new id, which AppendPoint relies on. The caller must hold
    // chartMutex; locking it here again would be an error, as it is not recursive.
    m_series[id].clear();
    m_series[id].reserve(points.size());
    m_segments.reserve(m_segments.size() + points.size());
    sf::Vector2f previous = kGap;
    for (const sf::Vector2f& p : points) {
        AppendPoint(p.x, p.y, id);
        if (previous != kGap) {
            // A segment carries the value of its later point and links back to the one before, so
            // the points (0,1), (1,3), (2,2) give two segments, for (1,3) and (2,2). The bar has
            // no size until PlacePoints lays it out.
            ChartSegment segment{p, sf::RectangleShape(sf::Vector2f(0, 0))};
            segment.bar.setFillColor(colour);
            m_segments.push_back(segment);
        }
        previous = p;
    }
    UpdateAxisRanges();
}

void LineChart::AppendPoint(float x, float y, int id)
{
    const auto series = m_series.find(id);
    if (series == m_series.end()) {
        // An id without a series is ignored, not created.
        return;
    }
    ChartPoint point{sf::Vector2f(x, y), Dot()};
    // Only a placeholder in data units; PlacePoints replaces it with the screen position.
    point.dot.setPosition(x, y);
    series->second.push_back(point);
}

void LineChart::UpdateAxisRanges()
{
    // Starting with the minimum above the maximum makes the first ordinary value set both, and
    // lets ShowAxisLabels recognise a chart without points.
    m_minX = m_minY = 999999;
    m_maxX = m_maxY = -999999;
    for (const auto& [id, points] : m_series) {
        for (const ChartPoint& p : points) {
            // The running bound stands first, so a NaN, for which the comparison is false, leaves
            // it unchanged.
            m_minX = std::min(m_minX, p.value.x);
            m_maxX = std::max(m_maxX, p.value.x);
            m_minY = std::min(m_minY, p.value.y);
            m_maxY = std::max(m_maxY, p.value.y);
        }
    }
}

void LineChart::ShowAxisLabels()
{
    const std::pair<ButtonText*, float> labels[] = {
        {m_minXLabel, m_minX}, {m_maxXLabel, m_maxX}, {m_minYLabel, m_minY}, {m_maxYLabel, m_maxY}};
    // No point yet: the ranges are still their sentinels, which mean nothing to the player.
    const bool empty = m_minX > m_maxX;
    for (const auto& [label, value] : labels) {
        if (label != nullptr) {
            // The cast drops the fraction: 12.9 shows as 12.
            label->SetLabel(empty ? "" : IntToString(static_cast<int>(value)));
        }
    }
}

void LineChart::SetPosition(float x, float y, float scale)
{
    const float w = m_plotSize.x;
    const float h = m_plotSize.y;
    const sf::Vector2f plot(x + 64 * scale, y + 64 * scale);
    if (m_title != nullptr) {
        const sf::Vector2f size = m_title->GetSize();
        const float cx = CentreIn(size.x, size.y, w, h, 0, 0).x;
        m_title->SetPosition(x + cx * scale, y + 32 * scale, scale);
    }
    m_background.setPosition(x + 16 * scale, y + 28 * scale);
    m_background.setScale(scale, scale);
    m_yAxis.setPosition(plot);
    m_yAxis.setScale(scale, scale);
    // The horizontal axis starts where the vertical one ends, at the lower left corner of the
    // plot.
    m_xAxis.setPosition(plot.x, plot.y + m_yAxis.getSize().y * scale);
    m_xAxis.setScale(scale, scale);
    if (m_xTitle != nullptr) {
        const float tw = m_xTitle->GetTextWidth().x;
        m_xTitle->SetPosition(plot.x + w * scale / 2 - tw * scale / 2, plot.y + (h + 24) * scale,
                              scale);
    }
    if (m_yTitle != nullptr) {
        const float th = m_yTitle->GetTextWidth().y;
        m_yTitle->SetPosition(plot.x - 48 * scale, plot.y + h * scale / 2 + th * scale / 2, scale);
    }
    {
        // Held over the whole block because PlacePoints reads the series and moves the dots and
        // bars without locking.
        std::lock_guard<std::mutex> lock(chartMutex);
        const float legend = m_legend.GetItems().empty() ? 0 : 320;
        // The ground grows with the legend: a plot of 400 by 200 gets 496 by 296 without entries
        // and 816 by 296 with them.
        m_background.setTextureRect(
            sf::IntRect(0, 0, static_cast<int>(w + 96 + legend), static_cast<int>(h + 96)));
        // The names end 16 inside the ground's right edge.
        SetTextRoom(m_legend, legend);
        // Follows SetTextRoom because the room takes effect only on placing. At scale 1 the legend
        // starts at x + 96 + w and its room ends at x + 416 + w, while the ground ends at x + 432
        // + w.
        m_legend.SetPosition(plot.x + (w + 32) * scale, plot.y, scale);
        PlacePoints(plot, scale);
    }
    PlaceText(m_minXLabel, plot.x, plot.y + (h + 16) * scale, scale);
    PlaceText(m_maxXLabel, plot.x + w * scale, plot.y + (h + 16) * scale, scale);
    // Both vertical labels stand 16 above the level they name: the plot's bottom here, its top for
    // the maximum.
    PlaceText(m_minYLabel, plot.x - 48 * scale, plot.y + (h - 16) * scale, scale);
    PlaceText(m_maxYLabel, plot.x - 48 * scale, plot.y - 16 * scale, scale);
}

// Every segment of a value is laid out at each visit of that value, so the last visit decides:
// the walk records each value's last visit and lays every segment out once from it.
void LineChart::PlacePoints(sf::Vector2f plot, float scale)
{
    struct Visit {
        sf::Vector2f screen;
        sf::Vector2f local;
        sf::Vector2f previous;
    };
    const float w = m_plotSize.x;
    const float h = m_plotSize.y;
    // A single point, or points that all share one x, give a range of 0; dividing by 1 instead
    // puts them at the left edge. For y it puts them on the horizontal axis.
    const float dx = m_maxX - m_minX != 0 ? m_maxX - m_minX : 1;
    const float dy = m_maxY - m_minY != 0 ? m_maxY - m_minY : 1;
    std::unordered_map<std::uint64_t, Visit> lastVisit(m_segments.size());
    sf::Vector2f previous(0, 0);
    for (auto& [id, points] : m_series) {
        for (ChartPoint& point : points) {
            // Example: a plot 400 by 200 with x from 0 to 10 and y from 0 to 50 puts (5, 40) at
            // 200 across and 200 - 160 = 40 down. Subtracting from h is needed because screen y
            // grows downwards.
            const sf::Vector2f local((point.value.x - m_minX) * w / dx,
                                     h - (point.value.y - m_minY) * h / dy);
            const sf::Vector2f screen = plot + local * scale;
            point.dot.setPosition(screen);
            std::uint64_t key = 0;
            if (ValueKey(point.value, key)) {
                // Assignment overwrites an earlier visit of the same value, which makes the last
                // one count.
                lastVisit[key] = Visit{screen, local, previous};
            }
            previous = local;
        }
    }
    for (ChartSegment& segment : m_segments) {
        std::uint64_t key = 0;
        if (!ValueKey(segment.value, key)) {
            // A NaN value has no key, so its bar keeps the size of 0 by 0 it was made with and
            // shows nothing.
            continue;
        }
        const auto visit = lastVisit.find(key);
        if (visit == lastVisit.end()) {
            continue;
        }
        const Visit& v = visit->second;
        const sf::Vector2f d = v.local - v.previous;
        const float squared = d.x * d.x + d.y * d.y;
        segment.bar.setPosition(v.screen);
        // The length is measured in unscaled plot units and then scaled: a step of (-30, 40) is 50
        // long, or 100 at scale 2. The thickness stays 2 at any scale.
        segment.bar.setSize(sf::Vector2f(2, std::sqrt(squared) * scale));
        // Local coordinates serve as well as screen ones here, since the same scale on both axes
        // leaves the angle unchanged.
        segment.bar.setRotation(BarRotation(v.local, v.previous));
    }
}

void LineChart::Draw(sf::RenderTarget& target)
{
    if (!m_visible) {
        return;
    }
    // Declared outside the condition so that the panel stays open until Draw returns and
    // everything drawn below belongs to it.
    std::optional<PanelScope> panel;
    if (m_showBackground) {
        target.draw(m_background);
        panel.emplace(target, m_background, "chart");
    }
    {
        // The lock is taken twice, for dots and for bars, so that it is not held while the texts
        // between them are drawn.
        std::lock_guard<std::mutex> lock(chartMutex);
        for (const auto& [id, points] : m_series) {
            for (const ChartPoint& point : points) {
                target.draw(point.dot);
            }
        }
    }
    if (m_title != nullptr) {
        m_title->Draw(target);
    }
    target.draw(m_xAxis);
    target.draw(m_yAxis);
    for (ButtonText* text :
         {m_xTitle, m_yTitle, m_minXLabel, m_maxXLabel, m_minYLabel, m_maxYLabel}) {
        if (text != nullptr) {
            text->Draw(target);
        }
    }
    {
        std::lock_guard<std::mutex> lock(chartMutex);
        for (const ChartSegment& segment : m_segments) {
            target.draw(segment.bar);
        }
    }
    m_legend.Draw(target);
}

std::vector<ChartPoint> LineChart::GetPoints(int id) const
{
    std::lock_guard<std::mutex> lock(chartMutex);
    const auto series = m_series.find(id);
    // Returns a copy made under the lock, so the caller can read it while the series changes; an
    // unknown id gives an empty list.
    return series != m_series.end() ? series->second : std::vector<ChartPoint>();
}

std::vector<ChartSegment> LineChart::GetSegments() const
{
    std::lock_guard<std::mutex> lock(chartMutex);
    return m_segments;
}

std::vector<std::string> LineChart::GetTitles() const
{
    std::vector<std::string> texts;
    for (const ButtonText* label : {m_title, m_xTitle, m_yTitle}) {
        // A missing text still takes its place as an empty string, so the order of title, x and y
        // is fixed. GetLabel gives the stored label, not the shortened one.
        texts.push_back(label != nullptr ? label->GetLabel() : "");
    }
    return texts;
}

std::vector<std::string> LineChart::GetLabels() const
{
    std::vector<std::string> texts;
    // The order is fixed here too: lowest and highest x, then lowest and highest y.
    for (const ButtonText* label : {m_minXLabel, m_maxXLabel, m_minYLabel, m_maxYLabel}) {
        texts.push_back(label != nullptr ? label->GetLabel() : "");
    }
    return texts;
}

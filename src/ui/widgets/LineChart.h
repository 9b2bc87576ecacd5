#pragma once

#include "core/EnginePtrs.h"
#include "ui/widgets/ButtonList.h"
#include "ui/widgets/ButtonText.h"
#include "ui/widgets/WidgetThread.h"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <map>
#include <string>
#include <vector>

// One point of a series, with its dot.
struct ChartPoint {
    sf::Vector2f value;
    sf::CircleShape dot;
};

// A line piece from the point of that value back to the one before it.
struct ChartSegment {
    sf::Vector2f value;
    sf::RectangleShape bar;
};

// Series of (x, y) points as a line chart: a dark background, a title, two axes with their
// titles, the smallest and largest values at the axes' ends, a dot per point, a coloured line
// back from each point to the one before, and a legend. The smallest value of all points maps to
// the plot's left (bottom) end and the largest to its right (top) end.
//
// Threads: main thread. The series and segments are private and guarded by chartMutex (a leaf of
// the global lock order, file-static in LineChart.cpp); the legend draws under uiMutex after
// chartMutex is released. Owns its seven texts, the legend's buttons, the points and segments.
class LineChart {
public:
    LineChart() { DOZ_ASSERT_WIDGET_THREAD(); }
    LineChart(const LineChart&) = delete;
    LineChart& operator=(const LineChart&) = delete;
    ~LineChart();

    // Uses the art manager and the UI from them; before Init.
    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    // The plot size (unscaled) and the widgets; without an art manager it makes none.
    void Init(float width, float height, const std::string& xTitle, const std::string& yTitle);
    void SetTitle(const std::string& title);
    void SetAxisTitles(const std::string& xTitle, const std::string& yTitle);
    void SetVisible(bool visible) { m_visible = visible; }
    void SetShowBackground(bool show) { m_showBackground = show; }
    // No series, segments or legend; the labels stay until the next SetSeries.
    void Clear();
    // Placed at the next SetPosition.
    void AddLegendEntry(const std::string& name, sf::Color colour);
    // Replaces the series' points and adds a segment for each point after the first; the
    // segments of an earlier call stay until Clear. A point at exactly (-9999, -9999) is a gap:
    // the next point gets no segment.
    void SetSeries(const std::vector<sf::Vector2f>& points, int id, sf::Color colour);
    void SetPosition(float x, float y, float scale);
    void Draw(sf::RenderTarget& target);
    // The background's unscaled size.
    sf::FloatRect GetSize() const { return m_background.getLocalBounds(); }

    // Copies, taken under the chart's lock.
    std::vector<ChartPoint> GetPoints(int id) const;
    std::vector<ChartSegment> GetSegments() const;
    // The labels' texts: min x, max x, min y, max y.
    std::vector<std::string> GetLabels() const;
    // The title's and the axis titles' texts: title, x, y.
    std::vector<std::string> GetTitles() const;

private:
    void ReplaceSeries(const std::vector<sf::Vector2f>& points, int id, sf::Color colour);
    void AppendPoint(float x, float y, int id);
    void UpdateAxisRanges();
    // The labels show the ranges truncated toward zero.
    void ShowAxisLabels();
    void PlacePoints(sf::Vector2f plot, float scale);

    std::map<int, std::vector<ChartPoint>> m_series;
    sf::Vector2f m_plotSize;
    bool m_visible = true;
    ButtonText* m_xTitle = nullptr;
    ButtonText* m_yTitle = nullptr;
    float m_minX = 0, m_maxX = 0, m_minY = 0, m_maxY = 0;
    sf::RectangleShape m_xAxis{sf::Vector2f(0, 0)};
    sf::RectangleShape m_yAxis{sf::Vector2f(0, 0)};
    ButtonText* m_minXLabel = nullptr;
    ButtonText* m_maxXLabel = nullptr;
    ButtonText* m_minYLabel = nullptr;
    ButtonText* m_maxYLabel = nullptr;
    std::vector<ChartSegment> m_segments;
    ButtonList<ButtonText, sf::Color> m_legend;
    sf::Sprite m_background;
    bool m_showBackground = true;
    ButtonText* m_title = nullptr;
    EnginePtrs m_enginePtrs;
};

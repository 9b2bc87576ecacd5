/*
 * Fill turns samples into one line series on a chart sized to 0.8 of the panel's bounds;
 * SetPosition and Draw then keep the chart on the panel.
 */
#include "panels/manage/UIChart.h"

void UIChart::Fill(const std::string& kind, const std::vector<std::pair<float, float>>& samples,
                   bool fahrenheit)
{
    std::string yText;
    const bool temperature = kind == "Temperature";
    if (kind == "Humidity")
        yText = "Percent";
    else if (temperature)
        yText = fahrenheit ? "Fahrenheit" : "Celcius";
    std::vector<sf::Vector2f> points;
    if (temperature || kind == "Humidity") {
        for (const auto& [day, value] : samples) {
            // 20 degrees Celsius becomes 20 * 1.8 + 32 = 68; humidity passes through unchanged
            // even when fahrenheit is set.
            const float shown = temperature && fahrenheit ? value * 1.8f + 32 : value;
            points.emplace_back(day, shown);
        }
    }
    const sf::FloatRect bounds = GetBounds();
    m_chart.InitPtrs(m_enginePtrs);
    m_chart.Init(0.8f * bounds.width, 0.8f * bounds.height, yText.empty() ? "" : "Days", yText);
    m_chart.SetTitle(kind);
    m_chart.SetShowBackground(false);
    m_chart.Clear();
    m_chart.SetSeries(points, 1, sf::Color(255, 255, 255, 255));
}

void UIChart::SetPosition()
{
    SetPositionBase();
    // The bounds are read after SetPositionBase, so that the chart follows wherever that call puts
    // the panel.
    const sf::FloatRect bounds = GetBounds();
    m_chart.SetPosition(bounds.left, bounds.top, GetScale());
}

void UIChart::Draw(sf::RenderTarget& target)
{
    ManagePanel::Draw(target);
    m_chart.Draw(target);
}

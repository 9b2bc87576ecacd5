#pragma once

#include "panels/manage/ManagePanel.h"
#include "ui/widgets/LineChart.h"

#include <SFML/System/Vector2.hpp>

#include <string>
#include <utility>
#include <vector>

// The weather chart: a management panel that holds one line chart of the map's last samples of
// temperature or humidity, filled by the UI when it opens and not refreshed while open. The
// chart stands at the background's corner. Main thread.
class UIChart : public ManagePanel {
public:
    // "Humidity" in percent, "Temperature" in degrees Celsius or Fahrenheit (v x 1.8 + 32), from
    // (day, value) samples; any other kind shows an empty chart without axis texts.
    void Fill(const std::string& kind, const std::vector<std::pair<float, float>>& samples,
              bool fahrenheit);
    void SetPosition() override;
    void Draw(sf::RenderTarget& target) override;

    const LineChart& GetChart() const { return m_chart; }

private:
    LineChart m_chart;
};

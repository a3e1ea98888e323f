#pragma once

namespace engine {
class Element;
}

namespace vorlin {

struct OwnStatistics;

// The user's own statistics screen (`StatisticsPanel`): the figures as stored, a reset that asks
// first on the screen's alert, and a close button.
class StatisticsPanel {
  public:
    StatisticsPanel(engine::Element& panel, engine::Element& alertPanel);

    // Reads the stored figures, shows them and wires the buttons.
    void Open();
    void Show(const OwnStatistics& statistics);

  private:
    void AskToReset();

    engine::Element& panel_;
    engine::Element& alertPanel_;
};

}  // namespace vorlin

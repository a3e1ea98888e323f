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
    // Wires the reset and close buttons.
    StatisticsPanel(engine::Element& panel, engine::Element& alertPanel);

    // Shows the stored figures in the language of the moment.
    void Open();

  private:
    void Show(const OwnStatistics& statistics);
    void AskToReset();

    engine::Element& panel_;
    engine::Element& alertPanel_;
};

}  // namespace vorlin

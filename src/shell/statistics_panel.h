#pragma once

#include "settings/own_statistics_store.h"
#include "text/texts.h"

namespace engine {
class Element;
}

namespace vorlin {

// The user's own statistics screen (`StatisticsPanel`): the figures as stored, a reset that asks
// first on the screen's alert, and a close button.
class StatisticsPanel {
  public:
    // Wires the reset and close buttons. The store and the texts outlive this.
    StatisticsPanel(engine::Element& panel, engine::Element& alertPanel, OwnStatisticsStore& store,
                    const Texts& texts);

    // Shows the stored figures in the language of the moment.
    void Open();

  private:
    void Show(const OwnStatistics& statistics);
    void AskToReset();

    engine::Element& panel_;
    engine::Element& alertPanel_;
    OwnStatisticsStore& store_;
    const Texts& texts_;
};

}  // namespace vorlin

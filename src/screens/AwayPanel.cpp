/*
 * Fills a fixed set of label and value widgets and switches the panel between two states:
 * finished, with a close button, or still fighting, with the bar and no button. Show and
 * ShowProgress both fill the rows, choose the state through ShowFighting and activate the panel
 * last.
 */
#include "screens/AwayPanel.h"

#include "core/Button.h"
#include "core/ProgressBar.h"
#include "core/SceneObject.h"
#include "core/Text.h"

namespace {
void ShowObject(Component* widget, bool shown) {
    if (widget) {
        widget->GameObject().SetActive(shown);
    }
}
}  // namespace

void AwayPanel::Start() {
    if (awayCloseButton) {
        awayCloseButton->onClick.AddListener([this] { Close(); });
    }
}

void AwayPanel::Show(const std::vector<Row>& rows, const std::string& note) {
    ShowRows(rows);
    if (awayText) {
        awayText->SetText(note);
        ShowObject(awayText, !note.empty());
    }
    ShowFighting(false);
    GameObject().SetActive(true);
}

void AwayPanel::ShowProgress(const std::vector<Row>& rows, float done, const std::string& caption) {
    ShowRows(rows);
    ShowObject(awayText, false);
    if (awayProgress) {
        awayProgress->SetValue(done);
    }
    if (awayProgressText) {
        awayProgressText->SetText(caption);
    }
    ShowFighting(true);
    GameObject().SetActive(true);
}

void AwayPanel::ShowRows(const std::vector<Row>& rows) {
    // The shorter widget list bounds the loop, so surplus rows are dropped. With 10 pairs and 3
    // rows, pairs 0 to 2 are filled and 3 to 9 hidden, which keeps figures of an earlier call from
    // showing.
    for (size_t i = 0; i < awayLabels.size() && i < awayValues.size(); ++i) {
        bool shown = i < rows.size();
        if (shown) {
            awayLabels[i]->SetText(rows[i].label);
            awayValues[i]->SetText(rows[i].value);
        }
        ShowObject(awayLabels[i], shown);
        ShowObject(awayValues[i], shown);
    }
}

void AwayPanel::ShowFighting(bool fighting) {
    ShowObject(awayProgress, fighting);
    ShowObject(awayProgressText, fighting);
    ShowObject(awayCloseButton, !fighting);
}

void AwayPanel::Close() {
    GameObject().SetActive(false);
}

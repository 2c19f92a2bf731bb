// What a phone's system would show over the game: alerts and a busy indicator. They need no assets, and
// take all input while they are up.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/layer.h"

namespace engine {

// Its buttons are menu items named by their texts.
class MessageBox : public TouchShield {
public:
    // `chosen` gets the index of the button, after the box has gone.
    static MessageBox* show(std::string_view text, std::string_view title,
                            const std::vector<std::string>& buttons = {"OK"}, Callback<int> chosen = {});
    // The latest one still up, or null.
    static MessageBox* current();

    MessageBox(std::string_view text, std::string_view title, const std::vector<std::string>& buttons,
               Callback<int> chosen);

    const std::string& text() const { return m_text; }
    const std::string& title() const { return m_title; }
    void choose(int button);

private:
    std::string m_text;
    std::string m_title;
    Callback<int> m_chosen;
};

void showBusyIndicator(std::string_view text = {});
void hideBusyIndicator();
bool isBusyIndicatorShown();

}  // namespace engine

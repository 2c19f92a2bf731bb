// The form in which a guest types the user id and key that move an account to this device. Starts hidden.
#pragma once

#include <cstdint>
#include <string>

#include "engine/color_layer.h"
#include "engine/edit_box.h"
#include "engine/sprite.h"

namespace app {

class RegisterForm : public engine::ColorLayer {
public:
    RegisterForm(engine::TapHandler onOk, engine::TapHandler onClose);

    bool isFilledIn() const { return !m_userId->text().empty() && !m_key->text().empty(); }
    std::int64_t userIndex() const;
    const std::string& key() const { return m_key->text(); }
    void setWaiting(bool waiting);

private:
    engine::EditBox* m_userId;
    engine::EditBox* m_key;
    engine::Sprite* m_spinner;
};

}  // namespace app

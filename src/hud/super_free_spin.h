// The badge with the spins that are left of a free-spin event.
#pragma once

#include "ui/image_text.h"

class CSuperFreeSpin : public engine::Sprite {
public:
    static engine::Ref<CSuperFreeSpin> create() { return engine::make<CSuperFreeSpin>(); }

    CSuperFreeSpin();

    void UpdateSpinLeft();

private:
    CVMImageText* m_number;
};

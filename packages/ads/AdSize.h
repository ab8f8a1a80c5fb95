#pragma once
// Banner size and placement.

namespace ads {

enum class AdPosition { Top, Bottom };

struct AdSize {
    bool fullWidth = false;  // true: as wide as the screen, whatever width says
    int width = 320;         // dp
    int height = 50;         // dp; for a full-width banner see HeightFor

    // The full-width "smart" banner: its height follows the screen, as on phones.
    static AdSize SmartBanner() { return AdSize{true, 0, 0}; }

    // Height in dp on a screen this many dp high: 32 on short screens, 50 on phones, 90 on tablets.
    int HeightFor(int screenHeightDp) const {
        if (!fullWidth) return height;
        if (screenHeightDp <= 400) return 32;
        if (screenHeightDp <= 720) return 50;
        return 90;
    }
};

}  // namespace ads

// Test double of the tools component's skin service: colours and images from
// tables, a scale factor in percent, text measured as 7 pixels a character and
// 16 a line, and every DrawText call recorded. Installed process-wide while alive.
#pragma once

// Windows first: its DrawText macro must rename the interface's method too.
#include "BXWindows.h"
#include "BXNullTools.h"

#include <map>
#include <string>
#include <vector>

// Image with a fixed size and state count whose Draw calls are recorded in draws instead of being
// painted. Release does nothing, so the code that creates an image keeps ownership, and the skin's
// images table only points at it.
class BXTestImage final : public IBXImage {
public:
    BXTestImage(int32_t width, int32_t height, int32_t states) : m_width(width), m_height(height), m_states(states) {}
    int32_t GetWidth() override { return m_width; }
    int32_t GetHeight() override { return m_height; }
    int32_t GetStateCount() override { return m_states; }
    // Copies *rect, so rect must not be null; the drawing target argument is ignored.
    void Draw(void*, const BXRect* rect, int32_t state) override { draws.push_back(Drawn{*rect, state}); }
    void Release() override {}

    struct Drawn {
        BXRect rect;
        int32_t state;
    };
    std::vector<Drawn> draws;

private:
    int32_t m_width;
    int32_t m_height;
    int32_t m_states;
};

class BXTestSkin final : public BXNullTools, public IBXSkin {
public:
    struct Text {
        std::u16string text;
        BXRect rect;
        uint32_t format;
        uint32_t color;
        int32_t style;
    };

    // Registers this object as the process's tools root for its lifetime. A second instance would
    // replace it, and destroying either one clears the root.
    BXTestSkin() { BXSetTools(this); }
    ~BXTestSkin() { BXSetTools(nullptr); }

    int32_t scalePercent = 100;
    // Keys join section and key with a bar, so SetColor and GetColor build the same string;
    // GetImage looks up images with the same form.
    std::map<std::u16string, uint32_t> colors; // "section|key"
    std::map<std::u16string, BXTestImage*> images;
    std::vector<Text> texts;

    void SetColor(const std::u16string& section, const std::u16string& key, uint32_t color)
    {
        colors[section + u"|" + key] = color;
    }

    IBXSkin* GetSkin() override { return this; }

    bool SetSkinFolder(const BXChar*) override { return false; }
    void GetSkinFolder(BXDllString*) override {}
    void SetTitlebarIcon(const BXChar*) override {}
    void* GetTitlebarIcon() override { return nullptr; }
    uint32_t GetColor(const BXChar* section, const BXChar* key, uint32_t defaultColor) override
    {
        auto found = colors.find(std::u16string(section) + u"|" + key);
        return found != colors.end() ? found->second : defaultColor;
    }
    IBXImage* GetImage(const BXChar* section, const BXChar* key) override
    {
        auto found = images.find(std::u16string(section) + u"|" + key);
        return found != images.end() ? found->second : nullptr;
    }
    // Integer division truncates: at 150 percent, 96 * 150 / 100 = 144.
    int32_t GetDpi() override { return 96 * scalePercent / 100; }
    int32_t Scale(int32_t length) override
    {
        const int64_t scaled = int64_t(length) * scalePercent;
        // Works in 64 bits and rounds halves away from zero: at 150 percent, 3 gives (450 + 50) /
        // 100 = 5, and -3 gives -((450 + 50) / 100) = -5.
        return int32_t(scaled >= 0 ? (scaled + 50) / 100 : -((-scaled + 50) / 100));
    }
    IBXImage* LoadImageFile(const BXChar*) override { return nullptr; }
    void* GetFont(int32_t) override { return ::GetStockObject(DEFAULT_GUI_FONT); }
    int32_t GetLineHeight(int32_t) override { return 16; }
    void DrawText(void*, const BXChar* text, int32_t length, const BXRect* rect, uint32_t format, uint32_t color,
                  int32_t style) override
    {
        // A negative length means the text runs to its terminator; otherwise exactly length units
        // are kept.
        texts.push_back(Text{length < 0 ? std::u16string(text) : std::u16string(text, size_t(length)), *rect, format,
                             color, style});
    }
    void MeasureText(const BXChar* text, int32_t length, int32_t, uint32_t, int32_t, int32_t* textWidth,
                     int32_t* textHeight) override
    {
        // Width is 7 per UTF-16 unit whatever the font, format or style, so "abc" measures 21 by
        // 16.
        const std::u16string value = length < 0 ? std::u16string(text) : std::u16string(text, size_t(length));
        *textWidth = int32_t(value.size()) * 7;
        *textHeight = 16;
    }
    void FillRect(void*, const BXRect*, uint32_t) override {}
};

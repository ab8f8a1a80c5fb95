#pragma once
// A fresh Dear ImGui context with the UI's fonts, on a 1920 x 1080 screen, and no GPU: the font atlas
// is built in memory and the frame's draw lists are only filled, so tests read what would be drawn.

#include <imgui.h>

#include "app/desktop/UiFonts.h"
#include "engine/math/MathTypes.h"

namespace desktop_testing {

inline constexpr engine::Vector2 kScreen{1920.0f, 1080.0f};

class ImGuiTestFrame {
public:
    ImGuiTestFrame() {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = {kScreen.x, kScreen.y};
        io.DeltaTime = 1.0f / 60.0f;
        fonts.Load(SAFAR_FONT);
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    }
    ~ImGuiTestFrame() { ImGui::DestroyContext(); }
    ImGuiTestFrame(const ImGuiTestFrame&) = delete;
    ImGuiTestFrame& operator=(const ImGuiTestFrame&) = delete;

    // Runs draw(list) on a frame's foreground list; returns the commands it added.
    template <class Draw>
    ImVector<ImDrawCmd> Commands(Draw&& draw) {
        ImGui::NewFrame();
        ImDrawList& list = *ImGui::GetForegroundDrawList();
        const int before = list.CmdBuffer.Size;
        const int verticesBefore = list.VtxBuffer.Size;
        draw(list);
        lastVertices = list.VtxBuffer.Size - verticesBefore;
        ImVector<ImDrawCmd> added;
        for (int i = before > 0 ? before - 1 : 0; i < list.CmdBuffer.Size; ++i) {
            if (list.CmdBuffer[i].ElemCount > 0) added.push_back(list.CmdBuffer[i]);
        }
        ImGui::EndFrame();
        return added;
    }
    int LastVertices() const { return lastVertices; }

    game::UiFonts fonts;

private:
    int lastVertices = 0;
};

}  // namespace desktop_testing

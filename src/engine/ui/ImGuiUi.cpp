/*
 * Walks the canvases once a frame, paints their images and texts into one window-sized ImGui
 * window and turns clicks and drags into calls on the controls. draw() sorts the canvases, fits
 * the glyphs and opens the frame; drawElements() flattens the hierarchies into a list, finds the
 * control under the pointer, then paints and handles the elements in list order. Uses of controls
 * wait in presses_ until deliverPresses() runs them after rendering. An Element holds a bare
 * pointer into the hierarchy, so the list is good for one pass only.
 */
#include "engine/ui/ImGuiUi.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/GlTextureCache.h"
#include "engine/render/Window.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace skraal::engine {

using namespace platform;

namespace {

// How much of its opacity a control keeps while it cannot be used.
constexpr float kUnusableShade = 0.4f;

// The element's opacity multiplies the colour's own: 0.8 under an element at 0.5 gives 0.4.
ImU32 toImColor(Color c, float alpha) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, mathf::clamp01(c.a * alpha)));
}

// The texture's number is widened to pointer size first, because ImGui carries it in a
// pointer-sized id.
ImTextureID textureId(Window& window, const Texture* t) {
    return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(window.textures().get(t)));
}

// A screen rectangle (origin bottom left) as ImGui's corners (origin top left).
struct Box {
    ImVec2 min, max;
};
// Flipping y swaps the edges: with a screen height of 100, a rect at y 10 and 20 high spans 70 to
// 90 here.
Box toBox(Rect r, float screenHeight) {
    return {{r.x, screenHeight - (r.y + r.height)}, {r.x + r.width, screenHeight - r.y}};
}

void drawImage(ImDrawList& list, Window& window, const Image& image, Box box, float alpha) {
    ImU32 color = toImColor(image.color, alpha);
    const Sprite* sprite = image.sprite;
    const Texture* texture = sprite ? sprite->texture : nullptr;
    // Without a sprite, a unit rectangle over a size of 1 by 1 makes the uv run from 0 to 1.
    Rect tr = sprite ? sprite->textureRect() : Rect{0, 0, 1, 1};
    float tw = texture ? static_cast<float>(texture->width) : 1.0f,
          th = texture ? static_cast<float>(texture->height) : 1.0f;
    // Texture rows run bottom-up, so the top of the box takes the higher v.
    ImVec2 uv0{tr.x / tw, (tr.y + tr.height) / th}, uv1{(tr.x + tr.width) / tw, tr.y / th};
    float fill = image.type == ImageType::Filled ? image.fillAmount() : 1.0f;
    if (fill <= 0.0f) return;
    if (image.type == ImageType::Filled && image.fillMethod == FillMethod::Radial360) {
        ImVec2 c{(box.min.x + box.max.x) * 0.5f, (box.min.y + box.max.y) * 0.5f};
        float radius = std::min(box.max.x - box.min.x, box.max.y - box.min.y) * 0.5f;
        // ImGui's y points down, so -pi/2 is the top and growing angles run clockwise. A fill of
        // 0.6 sweeps 216 degrees, in pieces of 90, 90 and 36.
        float start = -mathf::kPi / 2, end = start + fill * 2.0f * mathf::kPi;
        // Convex pieces of at most a quarter turn each.
        for (float a = start; a < end; a += mathf::kPi / 2) {
            list.PathLineTo(c);
            list.PathArcTo(c, radius, a, std::min(end, a + mathf::kPi / 2));
            // Filling also empties the path, so the next piece starts afresh from the centre.
            list.PathFillConvex(color);
        }
        return;
    }
    // Box and uv are cut by the same share, so the picture is cropped and not squeezed. For a box
    // from x 0 to 200 and a fill of 0.25, 50 pixels remain: 0 to 50, or 150 to 200 when it fills
    // from the end.
    if (fill < 1.0f) {
        bool horizontal = image.fillMethod == FillMethod::Horizontal;
        bool fromEnd = image.fillOrigin == 1;
        if (horizontal) {
            float w = (box.max.x - box.min.x) * fill, du = (uv1.x - uv0.x) * fill;
            if (fromEnd) {
                box.min.x = box.max.x - w;
                uv0.x = uv1.x - du;
            } else {
                box.max.x = box.min.x + w;
                uv1.x = uv0.x + du;
            }
        } else {
            // Here uv0.y is the larger v, so the difference is taken the other way round to keep
            // dv positive.
            float h = (box.max.y - box.min.y) * fill, dv = (uv0.y - uv1.y) * fill;
            if (fromEnd) {  // from the top
                box.max.y = box.min.y + h;
                uv1.y = uv0.y - dv;
            } else {
                box.min.y = box.max.y - h;
                uv0.y = uv1.y + dv;
            }
        }
    }
    list.AddImage(textureId(window, texture), box.min, box.max, uv0, uv1, color);
}

void drawText(ImDrawList& list, const UiFonts& fonts, const Text& text, Box box, float alpha,
              float canvasScale) {
    float size = static_cast<float>(text.fontSize) * canvasScale;
    if (text.text.empty() || size < 1.0f) return;
    ImFont* font = fonts.forPixels(size);
    // Measured with the same wrap width that AddText gets below, so the extent matches the lines
    // as drawn.
    ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, box.max.x - box.min.x, text.text.c_str());
    // The alignment counts row by row in a grid of three columns: 5 is column 2, row 1, so fx is 1
    // and fy 0.5, which puts the text at the right, halfway down.
    int a = static_cast<int>(text.alignment);
    float fx = (a % 3) * 0.5f, fy = (a / 3) * 0.5f;
    ImVec2 at{box.min.x + (box.max.x - box.min.x - extent.x) * fx,
              box.min.y + (box.max.y - box.min.y - extent.y) * fy};
    list.AddText(font, size, at, toImColor(text.color, alpha), text.text.c_str(), nullptr,
                 box.max.x - box.min.x);
}

// The player's use of a control over its box, added to `presses`; the control draws itself through its
// images and texts. A control covered by another one under the pointer takes no press or drag.
void useControls(const GameObject& object, Box box, float alpha, bool reachable,
                 std::vector<std::function<void()>>& presses, const ImGuiUi::UseObserver* observe) {
    // The observer is held by pointer and looked up when the press runs; an empty one is skipped.
    auto observed = [observe](const GameObject& control, float value = 0.0f) {
        if (*observe) (*observe)(control, value);
    };
    // ImGui asserts on an invisible button with a zero side, so each side is at least one pixel.
    ImVec2 size{std::max(box.max.x - box.min.x, 1.0f), std::max(box.max.y - box.min.y, 1.0f)};
    ImGui::SetCursorScreenPos(box.min);
    // The item names below are the same for all objects; the instance id keeps their ImGui state
    // and popups apart.
    ImGui::PushID(static_cast<int>(object.instanceId()));
    if (auto* button = object.getComponent<Button>()) {
        if (reachable && ImGui::InvisibleButton("button", size))
            presses.push_back([pressed = Ref<Button>(button), observed] {
                // Checked when the press runs, not when it is queued: a press delivered earlier
                // may have destroyed or disabled this button.
                if (!pressed || !pressed->isInteractable()) return;
                observed(pressed->gameObject());
                pressed->press();
            });
    } else if (auto* toggle = object.getComponent<Toggle>()) {
        if (reachable && ImGui::InvisibleButton("toggle", size))
            presses.push_back([pressed = Ref<Toggle>(toggle), observed] {
                if (!pressed) return;
                observed(pressed->gameObject());
                pressed->press();
            });
    } else if (auto* slider = object.getComponent<Slider>()) {
        if (reachable) ImGui::InvisibleButton("slider", size);
        // IsItemActive() speaks of the last item submitted, so it counts only if the slider's own
        // button was submitted just above. It holds for as long as the mouse button stays down,
        // which queues a value on each frame of a drag.
        if (reachable && ImGui::IsItemActive()) {
            // For a box from x 100 to 300, a pointer at 150 gives 0.25, and a range of 0 to 10
            // then gives 2.5. A pointer beyond either end is held at that end.
            float t = mathf::clamp01((ImGui::GetIO().MousePos.x - box.min.x) / size.x);
            presses.push_back([dragged = Ref<Slider>(slider), t, observed] {
                if (!dragged || !dragged->isInteractable()) return;
                const float value = dragged->minValue + t * (dragged->maxValue - dragged->minValue);
                observed(dragged->gameObject(), value);
                dragged->setValue(value);
            });
        }
        ImDrawList& list = *ImGui::GetWindowDrawList();
        // The knob is drawn even when the slider is out of reach, from the value held now; a drag
        // queued this frame shows on the next one.
        float knob = box.min.x + size.x * slider->normalizedValue(), mid = (box.min.y + box.max.y) * 0.5f;
        list.AddCircleFilled({knob, mid}, size.y * 0.45f, toImColor(Color::white(), alpha));
    } else if (auto* dropdown = object.getComponent<Dropdown>()) {
        if (reachable && ImGui::InvisibleButton("dropdown", size) && dropdown->isInteractable())
            ImGui::OpenPopup("options");
        ImGui::SetNextWindowPos({box.min.x, box.max.y});
        // Asked for on every frame, whether the box is reachable or not, since an open popup has
        // to be submitted each frame to stay open.
        if (ImGui::BeginPopup("options")) {
            for (std::size_t i = 0; i < dropdown->options.size(); ++i)
                if (ImGui::Selectable(dropdown->options[i].text.c_str(),
                                      static_cast<int>(i) == dropdown->value()))
                    presses.push_back([chosen = Ref<Dropdown>(dropdown), i, observed] {
                        if (!chosen) return;
                        observed(chosen->gameObject(), static_cast<float>(i));
                        chosen->setValue(static_cast<int>(i));
                    });
            ImGui::EndPopup();
        }
    }
    ImGui::PopID();
}

bool isControl(const GameObject& object) {
    return object.getComponent<Button>() || object.getComponent<Toggle>() || object.getComponent<Slider>() ||
           object.getComponent<Dropdown>();
}

// An element as it is drawn this frame: its box, its opacity and the scale of its texts.
struct Element {
    const GameObject* object;
    Box box;
    float alpha, scale;
};

// The shown elements below `object`, in the order they are drawn; `shade` fades what an unusable control
// holds along with it (its label).
void collectElements(const GameObject& object, float width, float height, float shade,
                     std::vector<Element>& elements) {
    // The walk ends at an inactive object, so whatever lies below it is left out without a check
    // of its own.
    if (!object.activeSelf()) return;
    // A control the player cannot use (a level still locked) is drawn faded, with its label.
    if (auto* control = object.getComponent<Selectable>(); control && !control->interactable)
        shade *= kUnusableShade;
    if (auto* rt = object.getComponent<RectTransform>()) {
        // An element scaled to nothing (a panel closed by its scale animation) shows and takes nothing,
        // and neither do its children; texts grow and shrink with their element.
        const Vector3 lossy = object.transform().lossyScale();
        // The smaller axis decides, so an element flattened along one axis alone is dropped too;
        // abs() keeps mirrored elements.
        const float elementScale = std::min(std::abs(lossy.x), std::abs(lossy.y));
        if (elementScale <= 0.0f) return;
        Canvas* canvas = rt->canvas();
        elements.push_back({&object, toBox(rt->screenRect(width, height), height),
                            CanvasGroup::effectiveAlpha(*rt) * shade,
                            (canvas ? canvas->scaleFactor(width, height) : 1.0f) * elementScale});
    }
    // Children follow their parent and so are painted over it. The shade is handed down by value,
    // so it stays within this branch; an unusable control inside another gets 0.4 * 0.4 = 0.16.
    for (const Transform* child : object.transform().children())
        collectElements(child->gameObject(), width, height, shade, elements);
}

bool contains(Box box, ImVec2 point) {
    return point.x >= box.min.x && point.x < box.max.x && point.y >= box.min.y && point.y < box.max.y;
}

// The control under the pointer that is drawn last, on top of the others there; null when there is none.
const Element* controlOnTop(const std::vector<Element>& elements, ImVec2 pointer) {
    // Searched from the back, as the last element is the topmost. Plain images and texts are
    // passed over, so a label on a button does not block it.
    for (auto e = elements.rbegin(); e != elements.rend(); ++e)
        if (contains(e->box, pointer) && isControl(*e->object)) return &*e;
    return nullptr;
}

}  // namespace

ImGuiUi::ImGuiUi(Window& window, platform::Log* log, std::string fontFile)
    : window_(window), fonts_(std::move(fontFile), log) {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Keeps ImGui from saving its window state to a file.
    io.IniFilename = nullptr;
    // The real layout scale is not known yet; fitFonts() builds again if it turns out to differ.
    fonts_.build(*io.Fonts, 1.0f);
    ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext());
    ImGui_ImplOpenGL3_Init("#version 330");
    listening_ = window.addEventListener([](const SDL_Event& e) { ImGui_ImplSDL2_ProcessEvent(&e); });
}

// The backends keep their data in the context, so they shut down before it is destroyed.
ImGuiUi::~ImGuiUi() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
}

void ImGuiUi::drawElements(const std::vector<Canvas*>& canvases, float width, float height) {
    std::vector<Element> elements;
    for (Canvas* canvas : canvases) collectElements(canvas->gameObject(), width, height, 1.0f, elements);
    const ImVec2 pointer = ImGui::GetIO().MousePos;
    // Points into the elements, which must not grow or move from here on; the loop compares
    // addresses with it and so has to take each element by reference.
    const Element* onTop = controlOnTop(elements, pointer);
    ImDrawList& list = *ImGui::GetWindowDrawList();
    for (const Element& e : elements) {
        for (const auto& c : e.object->components()) {
            auto* graphic = dynamic_cast<const Graphic*>(c.get());
            // A disabled graphic is not painted, but the object's control is still handled below.
            if (!graphic || !graphic->isActiveAndEnabled()) continue;
            if (auto* image = dynamic_cast<const Image*>(graphic))
                drawImage(list, window_, *image, e.box, e.alpha);
            if (auto* text = dynamic_cast<const Text*>(graphic))
                drawText(list, fonts_, *text, e.box, e.alpha, e.scale);
        }
        // Under the pointer only the topmost control is reachable. A control the pointer is not
        // over counts as reachable too, so a slider being dragged keeps its item, and the drag,
        // once the pointer leaves its box.
        const bool reachable = &e == onTop || !contains(e.box, pointer);
        useControls(*e.object, e.box, e.alpha, reachable, presses_, &observer_);
    }
}

// These rectangles already have their origin at the top left, so y is not flipped; the v
// coordinates are, since texture rows run bottom-up. The foreground list puts them over the
// canvases and open popups.
void ImGuiUi::drawGuiPass() {
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    for (const GuiDraw& d : guiDraws())
        list.AddImage(textureId(window_, d.texture), {d.rect.x, d.rect.y},
                      {d.rect.x + d.rect.width, d.rect.y + d.rect.height}, {0, 1}, {1, 0},
                      toImColor(d.tint, 1.0f));
}

void ImGuiUi::fitFonts(float layoutScale) {
    if (!fonts_.needsBuild(layoutScale)) return;
    // The old GL texture goes first and is made again last, because it has to match the glyph
    // positions of the new atlas.
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    fonts_.build(*ImGui::GetIO().Fonts, layoutScale);
    // Building clears the atlas and frees its fonts, so the default font must be picked again.
    ImGui::GetIO().FontDefault = fonts_.forPixels(30.0f * layoutScale);
    ImGui_ImplOpenGL3_CreateFontsTexture();
}

void ImGuiUi::draw() {
    float width = static_cast<float>(window_.drawableWidth()),
          height = static_cast<float>(window_.drawableHeight());
    std::vector<Canvas*> ordered = canvases();
    // Stable, so canvases of equal order keep their place from frame to frame.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    ImGui_ImplOpenGL3_NewFrame();  // makes the GL objects on the first frame, so the glyphs replace them
    // Runs before ImGui::NewFrame(), which locks the atlas until the frame ends. The canvas drawn
    // last sets the scale for all.
    if (!ordered.empty()) fitFonts(ordered.back()->scaleFactor(width, height));
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({width, height});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    // The window covers the whole screen, so it must not come to the front on a click, or it would
    // hide an open dropdown list.
    ImGui::Begin("canvases", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus);
    drawElements(ordered, width, height);
    ImGui::End();
    ImGui::PopStyleVar();
    drawGuiPass();
    for (const auto& overlay : overlays_) overlay(*ImGui::GetForegroundDrawList());
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // Last, when nothing refers to the elements any more, so a press may destroy objects or load
    // others.
    deliverPresses();
}

void ImGuiUi::deliverPresses() {
    for (const auto& press : presses_) press();
    presses_.clear();
}

}  // namespace skraal::engine

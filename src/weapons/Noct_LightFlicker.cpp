/*
 * Each frame update turns the game time into a wave value, scales that into the multiplier z and
 * writes base value × z to one property of the light, or of the lights in a list. A capture of the
 * base values has to come first, so update retries it until assigned is set and modulates only
 * after that. modulate reads the stored base, not the light's present value, so between captures
 * the multiplier does not build up from frame to frame. The capture sets and clears error1 and
 * error2, and update stops modulating while the one for its mode is set.
 */
#include "weapons/Noct_LightFlicker.h"

#include <cmath>
#include <string>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/render/Light.h"

void Noct_LightFlicker::update() {
    const platform::Time& time = world().time();
    const float dt = time.deltaTime();
    phase = platform::mathf::clamp01(phase);
    if (waveFunction == WaveFunction::Noise && !noiseUpdatePF) paceNoise(dt);
    if (!lightS && !useOutsideLight) lightS = getComponent<platform::Light>();
    // Runs before the wave is applied, so the first capture sees values this object has not yet
    // changed. Without checkAssigned it is repeated until one capture succeeds, which lets a light
    // added later be picked up.
    if (checkAssigned || !assigned) captureBase();

    // With displayScriptErrors off, a missing light raises neither error flag; before the first
    // full capture it is assigned, still false, that holds the modulation back.
    const bool lightValid = useOutsideLight ? !error2 : (lightS && !error1);
    if (lightValid && assigned && useType != UseType::Off && time.timeScale() > timescaleMin) {
        waveStep(dt);
        if (!useOutsideLight) {
            modulate(*lightS, mainColor, mainValueI, mainValueR);
        } else {
            for (std::size_t i = 0; i < outsideLight.size(); ++i) {
                // The lists are those of the last capture; a light gone since is skipped.
                if (!outsideLight[i] || i >= mainOutColor.size()) continue;
                modulate(*outsideLight[i], mainOutColor[i], mainOutValueI[i], mainOutValueR[i]);
                holdUnmodulated(*outsideLight[i], mainOutColor[i], mainOutValueI[i], mainOutValueR[i]);
            }
        }
    }
    // This stands outside the block above, so the own light's undriven properties are held at a
    // low time scale too, and with UseType::Off all three are.
    if (!useOutsideLight && !error1 && lightS && assigned)
        holdUnmodulated(*lightS, mainColor, mainValueI, mainValueR);
}

// The check is "at most `frequency` gathered", so a new value comes on the first frame past it.
void Noct_LightFlicker::paceNoise(float dt) {
    // noiseGo lasts one frame, as the next call finds noiseD back at 0 and clears it; waveStep
    // reads it later in the same update. With frequency 0.5 and frames of 0.25 s, noiseD grows to
    // 0.25, 0.5 and 0.75, and the fourth call raises the flag.
    if (noiseD <= frequency) {
        noiseGo = false;
        noiseD += dt;
    } else {
        noiseGo = true;
        noiseD = 0;
    }
}

void Noct_LightFlicker::waveStep(float dt) {
    // Worked out in double because the time keeps growing and a float would lose the fraction that
    // matters here. Phase is added before the multiplication, so it shifts the wave by phase ×
    // frequency cycles. At 3.25 s with phase 0.25 and frequency 0.5 this gives 1.75 cycles, hence
    // x = 0.75.
    const double cycles = (world().time().timeAsDouble() + phase) * frequency;
    x = static_cast<float>(cycles - std::floor(cycles));
    switch (waveFunction) {
        case WaveFunction::Noise:
            // Maps a random 0 to 1 and a random 1 to -1; 0.25 gives 0.5. On frames without a new
            // value y keeps the last one.
            if (noiseGo || noiseUpdatePF) y = 1.0f - 2.0f * world().random().value();
            break;
        case WaveFunction::Sin:
            y = std::sin(2.0f * platform::mathf::kPi * x);
            break;
        case WaveFunction::Tri:
            // Rises from -1 at x = 0 to 1 at x = 0.5, then falls back; x = 0.75 gives 0.
            y = x < 0.5f ? 4.0f * x - 1.0f : 3.0f - 4.0f * x;
            break;
        case WaveFunction::Sqr:
            y = x < 0.5f ? 1.0f : -1.0f;
            break;
        case WaveFunction::Saw:
            // Both saws run between 0 and 1, not -1 and 1. With coreBase 0.8 and amplitude 0.4
            // they give multipliers from 0.8 to 1.2, where the sine, triangle and square reach
            // down to 0.4.
            y = x;
            break;
        case WaveFunction::SawInv:
            y = 1.0f - x;
            break;
    }
    const float target = y * amplitude + coreBase;
    // The fade closes a share of the remaining gap each frame: at speed 4 and a 0.02 s frame, 8%
    // of it. It needs z from the frame before, so z must not be reset between frames.
    if (waveFunction == WaveFunction::Noise && noiseSmoothFade)
        z = platform::mathf::lerp(z, target, dt * noiseSmoothSpeed);
    else
        z = target;
}

void Noct_LightFlicker::modulate(platform::Light& light, platform::Color color, float intensity,
                                 float range) const {
    switch (useType) {
        case UseType::Color:
            light.color = color * z;
            break;
        case UseType::Intensity:
            light.intensity = intensity * z;
            break;
        case UseType::Range:
            light.range = range * z;
            break;
        case UseType::Off:
            break;
    }
}

// Puts back a property that was driven before useType changed. It also overwrites what other code
// writes to an undriven property, so a lasting change has to go into the stored base values.
void Noct_LightFlicker::holdUnmodulated(platform::Light& light, platform::Color color, float intensity,
                                        float range) const {
    if (useType != UseType::Color && light.color != color) light.color = color;
    if (useType != UseType::Intensity && light.intensity != intensity) light.intensity = intensity;
    if (useType != UseType::Range && light.range != range) light.range = range;
}

void Noct_LightFlicker::captureBase() {
    if (useOutsideLight)
        captureOutside();
    else
        captureOwn();
}

// A missing light is never touched: reported or not, nothing is captured and nothing modulated.
void Noct_LightFlicker::captureOwn() {
    platform::Light* own = getComponent<platform::Light>();
    platform::Log& log = world().log();
    if (!own) {
        // error1 doubles as the "already reported" mark, since this branch can be reached every
        // frame while the light is missing.
        if (displayScriptErrors && !error1) {
            log.error("ERROR MISSING COMPONENT: The gameObject '" + gameObject().name() +
                          "' does not have a Light component attached to it. If you wish to use a Light from "
                          "another gameObject, please select the boolean variable 'Use Outside Light' for "
                          "this feature.",
                      &gameObject());
            error1 = true;
        }
        return;
    }
    lightS = own;
    mainColor = own->color;
    mainValueI = own->intensity;
    mainValueR = own->range;
    // The flag has to be cleared here, or update would go on refusing to modulate the light just
    // found.
    if (error1) {
        log.info("FIXED MISSING COMPONENT: The missing Light component on the gameObject '" +
                     gameObject().name() + "' has been successfully re-established!",
                 &gameObject());
        error1 = false;
    }
    assigned = true;
}

void Noct_LightFlicker::captureOutside() {
    platform::Log& log = world().log();
    // Emptied and refilled together, so that index i means the same light in all three lists and
    // in outsideLight.
    mainOutColor.clear();
    mainOutValueI.clear();
    mainOutValueR.clear();
    for (std::size_t i = 0; i < outsideLight.size(); ++i) {
        platform::Light* light = outsideLight[i].get();
        if (!light) {
            if (displayScriptErrors && !error2) {
                log.error(
                    "ERROR EMPTY VARIABLE: The gameObject '" + gameObject().name() +
                        "' does not have a Light component attached to the variable 'Outside Light' index "
                        "number [ " +
                        std::to_string(i) +
                        " ], to fix this either, assign a gameObject with a Light component in this space "
                        "or, lower the size amount to fit your assigned lights. If you do not wish to use "
                        "this feature, un-tick the boolean variable 'Use Outside Light.'",
                    &gameObject());
                error2 = true;
            }
            // The first empty entry ends the capture: the lists then hold only the lights before
            // it, and assigned is not set by this pass.
            return;
        }
        mainOutColor.push_back(light->color);
        mainOutValueI.push_back(light->intensity);
        mainOutValueR.push_back(light->range);
    }
    // Reached only when no entry was empty, which includes a list with no entries at all.
    if (error2) {
        log.info("FIXED EMPTY VARIABLE:  The gameObject '" + gameObject().name() +
                     "' has re-established an index with missing Light component!",
                 &gameObject());
        error2 = false;
    }
    assigned = true;
}

// Members are listed by hand under quoted names, so a field added to or renamed in the class does
// not change this list by itself.
SKRAAL_CLASS(Noct_LightFlicker) {
    c.base<platform::Behaviour>();
    c.field("checkAssigned", &Noct_LightFlicker::checkAssigned);
    c.field("displayScriptErrors", &Noct_LightFlicker::displayScriptErrors);
    c.field("useType", &Noct_LightFlicker::useType);
    c.field("waveFunction", &Noct_LightFlicker::waveFunction);
    c.field("noiseUpdatePF", &Noct_LightFlicker::noiseUpdatePF);
    c.field("noiseSmoothFade", &Noct_LightFlicker::noiseSmoothFade);
    c.field("noiseSmoothSpeed", &Noct_LightFlicker::noiseSmoothSpeed);
    c.field("timescaleMin", &Noct_LightFlicker::timescaleMin);
    c.field("coreBase", &Noct_LightFlicker::coreBase);
    c.field("amplitude", &Noct_LightFlicker::amplitude);
    c.field("phase", &Noct_LightFlicker::phase);
    c.field("frequency", &Noct_LightFlicker::frequency);
    c.field("useOutsideLight", &Noct_LightFlicker::useOutsideLight);
    c.field("outsideLight", &Noct_LightFlicker::outsideLight);
    c.field("mainColor", &Noct_LightFlicker::mainColor);
    c.field("mainValueI", &Noct_LightFlicker::mainValueI);
    c.field("mainValueR", &Noct_LightFlicker::mainValueR);
    c.field("mainOutColor", &Noct_LightFlicker::mainOutColor);
    c.field("mainOutValueI", &Noct_LightFlicker::mainOutValueI);
    c.field("mainOutValueR", &Noct_LightFlicker::mainOutValueR);
    c.field("lightS", &Noct_LightFlicker::lightS);
    c.field("error1", &Noct_LightFlicker::error1);
    c.field("error2", &Noct_LightFlicker::error2);
    c.field("assigned", &Noct_LightFlicker::assigned);
    c.field("x", &Noct_LightFlicker::x);
    c.field("y", &Noct_LightFlicker::y);
    c.field("z", &Noct_LightFlicker::z);
    c.field("noiseD", &Noct_LightFlicker::noiseD);
    c.field("noiseGo", &Noct_LightFlicker::noiseGo);
}

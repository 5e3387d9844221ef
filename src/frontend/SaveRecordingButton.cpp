/*
 * Writes the running session recording to its file on request and reports the result in the log
 * and the status text. The current recording is fetched on each call and never kept.
 */
#include "frontend/SaveRecordingButton.h"

#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/SessionRecording.h"
#include "platform/World.h"

void SaveRecordingButton::onEnable() {
    // Checked whenever the button is enabled, so it hides itself again if no recording is running.
    if (!platform::SessionRecording::current()) gameObject().setActive(false);
    // Removes the outcome of an earlier save.
    if (status) status->text.clear();
}

void SaveRecordingButton::SaveRecording() {
    platform::SessionRecording* recording = platform::SessionRecording::current();
    if (!recording) return;
    const bool saved = recording->flush();
    if (saved)
        world().log().info("Recording saved: " + recording->file());
    else
        world().log().error("Recording could not be written: " + recording->file());
    if (status) status->text = (saved ? "RECORDING SAVED: " : "RECORDING NOT WRITTEN: ") + recording->file();
}

SKRAAL_CLASS(SaveRecordingButton) {
    c.base<platform::Behaviour>();
    c.field("status", &SaveRecordingButton::status);
    c.method("SaveRecording", &SaveRecordingButton::SaveRecording);
}

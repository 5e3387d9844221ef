/*
 * Registers the note's UI_Note field with reflection, on top of the Behaviour base.
 */
#include "inventory/Noct_Note.h"

#include "platform/Reflection.h"

SKRAAL_CLASS(Noct_Note) {
    c.base<platform::Behaviour>();
    c.field("UI_Note", &Noct_Note::UI_Note);
}

/*
 * Registers the yes-or-no panel, whose methods are inline in the header.
 */
#include "frontend/ConfirmPanel.h"

#include "platform/core/GameObject.h"

HARVOK_REGISTER(ConfirmPanel);

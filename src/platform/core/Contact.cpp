/*
 * Resolves the contact's handle to the other object at each call.
 */
#include "platform/core/Contact.h"

#include "platform/core/GameObject.h"

GameObject* Contact::Other() const { return otherObject.Get(); }

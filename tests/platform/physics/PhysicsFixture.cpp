/*
 * Hands PhysicsContactLog to HARVOK_REGISTER, once, outside the header.
 */
#include "PhysicsFixture.h"

HARVOK_REGISTER(PhysicsContactLog);

#pragma once

// How a force is applied: spread over one fixed step (newtons), or all at once (an impulse, N·s).
enum class ForceMode { Force, Impulse };

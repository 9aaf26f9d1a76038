#pragma once

// List rows shared by several screens (or kept apart from their screen).
namespace renderers {
}

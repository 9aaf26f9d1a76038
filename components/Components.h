#pragma once

// Pop-ups shared by several screens. Each pop-up is a QML file of this module; pop-ups with
// state of their own have a small controller here.
namespace components {
}

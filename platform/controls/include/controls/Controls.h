#pragma once
// The built-in window classes ("STATIC", "BUTTON", "EDIT", "LISTBOX",
// "COMBOBOX", "SCROLLBAR", the tooltip class, the header and the list
// view). They are registered as global classes the first time this is
// called; later calls do nothing. The window framework calls it before it
// creates any window.

namespace controls {

void registerClasses();

}  // namespace controls

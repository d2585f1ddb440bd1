#pragma once
// One registration function per built-in class, each beside its class.

namespace controls {
namespace detail {

void registerStaticClass();
void registerButtonClass();
void registerEditClass();
void registerListBoxClass();
void registerComboBoxClass();
void registerScrollBarClass();
void registerToolTipClass();
void registerHeaderClass();
void registerListViewClass();
void registerTreeViewClass();
void registerTrackBarClass();
void registerProgressClass();
void registerTabClass();
void registerRichEditClass();

}  // namespace detail
}  // namespace controls

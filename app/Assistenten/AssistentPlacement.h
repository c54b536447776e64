#pragma once
// Where a help assistant opens without a saved place: 540 x 360, centred
// over its parent, then moved right by a fifth of the parent's width and up
// by a fifth of its height. Without a parent it stands in the middle of the
// default screen.

class QWidget;

namespace AssistentPlacement {

void besideParent(QWidget* dialog);

}  // namespace AssistentPlacement

/*
 * Flattens a view's element trees into keyboard order and moves the focus along that order.
 * VxElementsInOrder walks header, body and footer in turn, each depth first. VxAccessibleElements
 * filters the visible walk by role. VxNextFocus walks the full order, hidden elements included,
 * and lets CanTakeFocus decide.
 */
#include "skin/core/VxFocusOrder.h"

#include "skin/core/VxWindow.h"

namespace {

void AppendBelow(const CVxWindow& parent, bool visibleOnly, std::vector<CVxWindow*>& out)
{
    for (size_t i = 0; i < parent.GetChildCount(); ++i) {
        CVxWindow* child = parent.GetChild(i);
        // A hidden child is not recursed into, so nothing below it is listed either.
        if (child == nullptr || (visibleOnly && !child->IsVisible(false)))
            continue;
        out.push_back(child);
        AppendBelow(*child, visibleOnly, out);
    }
}

} // namespace

std::vector<CVxWindow*> VxElementsInOrder(const VxViewPanels& panels, bool visibleOnly)
{
    std::vector<CVxWindow*> elements;
    for (const CVxWindow* panel : {panels.header, panels.body, panels.footer})
        if (panel != nullptr && (!visibleOnly || panel->IsVisible(false)))
            AppendBelow(*panel, visibleOnly, elements);
    return elements;
}

std::vector<CVxWindow*> VxAccessibleElements(const VxViewPanels& panels)
{
    std::vector<CVxWindow*> elements;
    for (CVxWindow* element : VxElementsInOrder(panels, true))
        if (element->GetRole() != VxElementRole::None)
            elements.push_back(element);
    return elements;
}

VxElementHandle VxNextFocus(const VxViewPanels& panels, VxElementHandle current, bool forward)
{
    // Hidden elements stay in the list, so 'current' keeps its position even after it is hidden.
    const std::vector<CVxWindow*> elements = VxElementsInOrder(panels, false);
    const size_t count = elements.size();
    if (count == 0)
        return 0;
    // Start just past the current element, or before the first (after the
    // last) when there is none.
    size_t start = forward ? count - 1 : 0;
    for (size_t i = 0; i < count; ++i)
        if (elements[i]->GetHandle() == current)
            start = i;
    for (size_t step = 1; step <= count; ++step) {
        // With 4 elements and no current one, forward starts at 3, so step 1 gives (3 + 1) % 4 =
        // 0; backward starts at 0, so step 1 gives (0 + 4 − 1) % 4 = 3.
        const size_t index = forward ? (start + step) % count : (start + count - step) % count;
        // The last step comes back to 'current' itself, so a sole focusable element keeps the
        // focus.
        if (elements[index]->CanTakeFocus())
            return elements[index]->GetHandle();
    }
    return 0;
}

/*
 * Gives a line item a caption built from its line count, and scales its measures together with its
 * font.
 */
#include "datamodel/layout/PrintItemLine.h"

#include <cmath>
#include <cstdio>

const char* PrintItemLineImpl::getItemText() const {
    // The caption is built on the first call and cached; three lines give "_____ LINE(3) ____".
    if (m_text.empty()) {
        switch (m_linesCount) {
            case 0:
                m_text = "ERROR LINE ERROR";
                break;
            case 1:
                m_text = "----- LINE -----";
                break;
            case 2:
                m_text = "===== LINE =====";
                break;
            default: {
                char buffer[48];
                std::snprintf(buffer, sizeof buffer, "_____ LINE(%d) ____", m_linesCount);
                m_text = buffer;
            }
        }
    }
    return m_text.c_str();
}

void PrintItemLineImpl::scaleItemRect(double f) {
    PrintItemLine::scaleItemRect(f);
    // The thickness is rounded as trunc(x + 0.5): 7 scaled by 1.5 gives 10.5, then 11.
    m_lineHeight = static_cast<int>(std::trunc(m_lineHeight * f + 0.5));
    m_padTop = roundHalfAway(m_padTop * f);
    m_padBottom = roundHalfAway(m_padBottom * f);
    m_font.scaleItemRect(f);
}

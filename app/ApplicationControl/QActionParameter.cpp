/*
 * A function-local static makes the registration run on the first call only.
 */
#include "app/ApplicationControl/QActionParameter.h"

void QActionParameter::registerMetaType() {
    static const int registered = qRegisterMetaType<QActionParameter>("QActionParameter");
    Q_UNUSED(registered)
}

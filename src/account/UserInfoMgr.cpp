/*
 * Hands every caller the same object through a function-local static.
 */
#include "account/UserInfoMgr.h"

UserInfoMgr& UserInfoMgr::Instance() {
    static UserInfoMgr instance;
    return instance;
}

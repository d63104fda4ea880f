/*
 * Places two buttons by the screen's size and acts in the same call that reports a press: one
 * loads a scene, the other starts a coroutine with a request built from the fields' current
 * values.
 */
#include "account/APIClient.h"

#include "account/CDKClientMgr.h"
#include "account/LoginPanel.h"
#include "core/Gui.h"
#include "core/Scene.h"

void APIClient::OnGUI(Gui& gui) {
    // The skin's buttons are 13 points; these two are drawn larger, at 20.
    constexpr int FONT_SIZE = 20;
    // Whole-number division comes first: at 1283 by 720, a is 512, b is 28 and x is 119.5.
    int a = gui.ScreenWidth() / 5 * 2;
    int b = gui.ScreenHeight() / 25;
    float x = (gui.ScreenWidth() - 20) * 0.5f - a;
    if (gui.Button({x, 30, a * 0.5f, static_cast<float>(b)}, "返回", FONT_SIZE)) {
        GetScene().LoadScene(LoginPanel::FIRST_SCENE);
    }
    if (gui.Button({x, static_cast<float>(b + 50), static_cast<float>(a), static_cast<float>(b)},
                   "无服务器兑换", FONT_SIZE)) {
        StartCoroutine(
            CDKClientMgr::SendAndLog(CDKClientMgr(nonceStr, giftCode, characterId), GetServices()));
    }
}

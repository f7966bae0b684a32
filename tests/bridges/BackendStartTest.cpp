#include <gtest/gtest.h>

#include <algorithm>

#include "GameManager.h"
#include "core/Log.h"
#include "platform/JniHelper.h"
#include "support/FreshGame.h"
#include "support/LogCapture.h"

using engine::JniHelper;

// The backend start reads the sign-in through the host and logs that it did, never the values.
// (The game key and a whole launch are searched by the host's launch test.)
TEST(BackendStart, SignedInPlayerSecretsNeverReachTheLog) {
    JNIEnv* env = JniHelper::getEnv();
    ASSERT_NE(env, nullptr);
    jclass cls = env->FindClass("com/android/googleplayservices/GameCenter");
    jmethodID configure =
        env->GetStaticMethodID(cls, "configure", "(ZLjava/lang/String;Ljava/lang/String;)V");
    jstring email = env->NewStringUTF("kid@example.com");
    jstring token = env->NewStringUTF("ya29.secret-token");
    env->CallStaticVoidMethod(cls, configure, JNI_TRUE, email, token);

    testsupport::freshGame();
    GameManager* game = GameManager::sharedGameManager();
    const std::vector<std::string> lines = testsupport::logOf([game] {
        game->initiateBrivoGRPSDK();
        game->initiateBrivoGRPSDK();
    });
    env->CallStaticVoidMethod(cls, configure, JNI_FALSE, nullptr, nullptr);
    env->DeleteLocalRef(token);
    env->DeleteLocalRef(email);
    env->DeleteLocalRef(cls);

    EXPECT_FALSE(game->backendStartPending);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "SDK::TEST::initiateBrivoGRPSDK()"), 1);
    EXPECT_GE(lines.size(), 3u) << "one line each for the e-mail address and the token";
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("kid@example.com"), std::string::npos) << line;
        EXPECT_EQ(line.find("ya29"), std::string::npos) << line;
    }
}

/*
 * Runs the texture downloader against a loopback server that replies with small generated pictures
 * or with errors. The Get helper makes one request, steps until the callback has run, and reports
 * what was delivered and when. A callback that runs before the call returns means the texture came
 * from the cache, while a later one means a download. Request counts on the server confirm which
 * of the two happened.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/DownloadManager.h"
#include "core/TestDownloadManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "tests/support/PngFile.h"
#include "tests/support/ServicesFixture.h"

namespace {

using golftest::LoopbackReply;
using Tarsel::DownloadManager;
using TexturePtr = std::shared_ptr<engine::Texture>;

std::vector<unsigned char> Png(int width, int height, std::uint8_t shade) {
    return testing_support::SolidPng(width, height, shade);
}

// Every callback a GetTexture call made, with whether it came before the call returned.
struct Delivery {
    int calls = 0;
    // Tells a delivery from the cache, which happens inside the call, from one that had to wait
    // for the network.
    bool beforeReturn = false;
    TexturePtr texture;
};

class ImageDownloads : public golftest::ServicesFixture {
protected:
    static constexpr const char* kPath = "rewards/56_1.png";
    static constexpr const char* kAsset = "/assets/rewards/56_1.png";

    ImageDownloads() : manager(Create("Downloads").AddComponent<DownloadManager>()) {}

    // The returned flag stays false until GetTexture comes back, so a callback run inside the call
    // records beforeReturn as true. For a cached texture the wait ends at once, because the call
    // is already counted.
    Delivery Get(const std::string& path = kPath) {
        auto delivery = std::make_shared<Delivery>();
        bool returned = false;
        manager.GetTexture(path, [delivery, &returned](TexturePtr texture) {
            ++delivery->calls;
            delivery->beforeReturn = !returned;
            delivery->texture = std::move(texture);
        });
        returned = true;
        StepUntil([&] { return delivery->calls > 0; });
        return *delivery;
    }

    DownloadManager& manager;
};

TEST_F(ImageDownloads, DownloadedTextureIsCachedAndHandedOverAtOnceNextTime) {
    server().Script(kAsset, LoopbackReply::Binary(Png(3, 2, 200), "image/png"));

    Delivery first = Get();
    Delivery second = Get();

    ASSERT_NE(first.texture, nullptr);
    EXPECT_FALSE(first.beforeReturn);
    EXPECT_EQ(first.texture->width(), 3);
    EXPECT_EQ(first.texture->height(), 2);
    EXPECT_EQ(first.texture->name(), kPath);
    EXPECT_TRUE(second.beforeReturn);
    EXPECT_EQ(second.texture, first.texture);
    // Two calls but one request: the second was served from the cache.
    EXPECT_EQ(server().RequestsTo(kAsset).size(), 1u);
    EXPECT_EQ(server().requests().at(0).method, "GET");
}

TEST_F(ImageDownloads, FailedDownloadHandsOverNoneAndIsTriedAgain) {
    struct Case {
        const char* name;
        LoopbackReply reply;
        const char* logged;
    };
    // The first reply fails by its HTTP status. The second arrives with a good status, but its
    // four bytes cannot be decoded as a picture.
    const Case cases[] = {
        {"Missing", LoopbackReply::Text("no such file", 404),
         "Error downloading Texture: HTTP/1.1 404 Not Found"},
        {"NotAPicture", LoopbackReply::Binary({'G', 'I', 'F', '8'}, "image/gif"),
         "Error downloading Texture: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("rewards/") + c.name + ".png";
        server().Script("/assets/" + path, c.reply);

        Delivery failed = Get(path);

        EXPECT_EQ(failed.texture, nullptr);
        EXPECT_TRUE(log().Contains(c.logged));
        // A failure must leave no entry behind; a cached null would keep the path from being
        // downloaded again.
        EXPECT_EQ(manager.textureCache.count(path), 0u);
        // The same path now gets a good reply, so the two requests counted below are the failed
        // one and the retry.
        server().Script("/assets/" + path, LoopbackReply::Binary(Png(1, 1, 9), "image/png"));
        EXPECT_NE(Get(path).texture, nullptr);
        EXPECT_EQ(server().RequestsTo("/assets/" + path).size(), 2u);
    }
}

TEST_F(ImageDownloads, DestroyedTextureCountsAsAbsent) {
    server().Script(kAsset, LoopbackReply::Binary(Png(2, 2, 50), "image/png"));
    TexturePtr first = Get().texture;
    ASSERT_NE(first, nullptr);
    // The cache still holds a pointer to this texture, so the manager has to notice that it was
    // destroyed rather than just find an entry.
    first->Destroy();

    Delivery again = Get();

    EXPECT_FALSE(again.beforeReturn);
    ASSERT_NE(again.texture, nullptr);
    // The local pointer keeps the old object in memory, so the new texture cannot reuse its
    // address and the comparison is meaningful.
    EXPECT_NE(again.texture, first);
    EXPECT_EQ(manager.textureCache.at(kPath), again.texture);
    EXPECT_EQ(server().RequestsTo(kAsset).size(), 2u);
}

TEST_F(ImageDownloads, TextureIsCachedWithoutACallback) {
    server().Script(kAsset, LoopbackReply::Binary(Png(2, 2, 50), "image/png"));
    manager.GetTexture(kPath, nullptr);
    // With no callback to wait for, the cache entry is the sign that the download has ended.
    StepUntil([&] { return manager.textureCache.count(kPath) == 1; });
    EXPECT_TRUE(Get().beforeReturn);
}

TEST_F(ImageDownloads, TwoCallsBeforeTheFirstDownloadEndsDownloadTwice) {
    server().Script(kAsset, LoopbackReply::Binary(Png(2, 2, 50), "image/png"));
    std::vector<TexturePtr> delivered;
    auto keep = [&](TexturePtr texture) { delivered.push_back(std::move(texture)); };
    // Nothing is cached yet when the second call comes, and calls for a path already under way are
    // not joined, so each gets its own texture.
    manager.GetTexture(kPath, keep);
    manager.GetTexture(kPath, keep);
    StepUntil([&] { return delivered.size() == 2; });

    EXPECT_EQ(server().RequestsTo(kAsset).size(), 2u);
    ASSERT_NE(delivered[0], nullptr);
    ASSERT_NE(delivered[1], nullptr);
    EXPECT_NE(delivered[0], delivered[1]);
    // The later delivery overwrites the earlier cache entry, so the first caller holds a texture
    // that the cache no longer has.
    EXPECT_EQ(manager.textureCache.at(kPath), delivered[1]);
}

TEST_F(ImageDownloads, TheDeveloperPictureShowsTheWholeRewardTextureAtItsCentre) {
    server().Script(kAsset, LoopbackReply::Binary(Png(300, 200, 90), "image/png"));
    engine::SceneObject& picture = Create("TestDownloadManager");
    auto& sprite = picture.AddComponent<engine::SpriteRenderer>();
    picture.AddComponent<Tarsel::TestDownloadManager>();
    StepUntil([&] { return sprite.sprite != nullptr; });

    ASSERT_NE(sprite.sprite, nullptr);
    EXPECT_EQ(sprite.sprite->name(), kPath);
    EXPECT_EQ(sprite.pivot, engine::Vector2(0.5f, 0.5f));
    // 300 by 200 pixels at 100 pixels per unit make 3 by 2 units.
    EXPECT_EQ(sprite.size(), engine::Vector2(3.0f, 2.0f)) << "100 pixels per unit";
}

}  // namespace

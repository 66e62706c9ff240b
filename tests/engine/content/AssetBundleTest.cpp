/*
 * Checks the bundle format and the catalogue path that loads an asset out of a bundle. The format
 * tests build bytes in two ways: Write makes a sound bundle that is then damaged, and Raw
 * assembles header, index and payload by hand for faults that Write would not produce. The
 * catalogue tests put a scripted provider behind an address, so a load runs from the catalogue to
 * the provider, then through the extraction callback to the operation's result. A provider failure
 * ends as a failed load, or as the shipped content when a factory is registered at the same
 * address.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetBundle.h"
#include "engine/content/AssetBundleProvider.h"
#include "engine/content/ContentCatalogue.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::AssetBundle;
using engine::BundleAsset;
using engine::BundleAssetType;
using Bytes = std::vector<std::uint8_t>;

Bytes Of(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

BundleAsset Asset(const std::string& name, BundleAssetType type, const std::string& text) {
    return BundleAsset{name, type, Of(text)};
}

// Two assets of different types, so that reading back shows types and payload ranges are kept
// apart. The emptiness check is an EXPECT because googletest's fatal assertions need a function
// that returns void.
Bytes Valid() {
    std::string error;
    Bytes bytes = AssetBundle::Write({Asset("Narrator/X-Hit-1.wav", BundleAssetType::Clip, "RIFF"),
                                      Asset("notes.txt", BundleAssetType::Data, "data only")},
                                     error);
    EXPECT_FALSE(bytes.empty()) << error;
    return bytes;
}

// A bundle with the given index text and payload, and a header that adds up.
Bytes Raw(const std::string& index, const std::string& payload, std::uint32_t version = 1) {
    // The layout is magic, version (4 bytes), index length (4), payload length (8), index text,
    // payload. Both lengths come from the real sizes, so a case built here gets past the length
    // check and fails on its index or version instead.
    Bytes out(AssetBundle::kMagic.begin(), AssetBundle::kMagic.end());
    // Writes the lowest byte first: version 2 in 4 bytes becomes 02 00 00 00, and the 13
    // characters of {"assets":[]} give 0D 00 00 00.
    auto put = [&out](std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    };
    put(version, 4);
    put(index.size(), 4);
    put(payload.size(), 8);
    out.insert(out.end(), index.begin(), index.end());
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

// Size and digest are worked out from the payload, so the entry is correct apart from whatever the
// name or type brings in. Both strings go into the JSON unescaped, so a name with a back-slash
// must arrive already escaped for JSON.
std::string Entry(const std::string& name, const std::string& type, const std::string& payload) {
    return R"({"name":")" + name + R"(","type":")" + type + R"(","size":)" +
           std::to_string(payload.size()) + R"(,"sha256":")" + AssetBundle::Sha256Hex(Of(payload)) +
           R"("})";
}

TEST(AssetBundleFormat, ABundleReadsBackAsItWasWritten) {
    std::string error;
    const auto bundle = AssetBundle::Read(Valid(), error);
    ASSERT_NE(bundle, nullptr) << error;
    ASSERT_EQ(bundle->assets().size(), 2u);
    const BundleAsset* clip = bundle->Find("Narrator/X-Hit-1.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->type, BundleAssetType::Clip);
    EXPECT_EQ(clip->bytes, Of("RIFF"));
    EXPECT_EQ(bundle->Find("notes.txt")->bytes, Of("data only"));
}

TEST(AssetBundleFormat, DamagedOrHostileBundlesAreRefusedWithTheirReason) {
    const Bytes valid = Valid();
    Bytes truncated(valid.begin(), valid.end() - 3);
    Bytes headerOnly(valid.begin(), valid.begin() + 20);
    Bytes tampered = valid;
    // Flipping one bit keeps every length right, which leaves the digest as the check that has to
    // notice.
    tampered.back() ^= 0x20;
    Bytes longer = valid;
    longer.push_back(0);
    Bytes badMagic = valid;
    badMagic[0] = 'X';
    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    };
    // Each case carries one fault, so the reason found is the one meant. In "twice" the payload
    // "xy" matches both entries' sizes and digests, leaving the repeated name as the fault. "size
    // past the end" claims 99 bytes of a 1-byte payload, and "bytes not named" leaves 2 of 3
    // payload bytes without an entry. The back-slash name reaches the index as a\\b.txt, which
    // JSON reads as a\b.txt.
    const std::vector<Case> cases = {
        {"truncated", truncated, "not the length its header gives"},
        {"header cut", headerOnly, "not a bundle"},
        {"tampered byte", tampered, "does not match its digest"},
        {"bytes appended", longer, "not the length its header gives"},
        {"other file", badMagic, "not a bundle"},
        {"empty", {}, "not a bundle"},
        {"later format", Raw(R"({"assets":[]})", "", 2), "format 2 is not known"},
        {"index not JSON", Raw("{assets", ""), "index does not parse"},
        {"index without list", Raw(R"({"files":[]})", ""), "index does not parse"},
        {"entry incomplete", Raw(R"({"assets":[{"name":"a.txt"}]})", "x"), "incomplete"},
        {"parent folder", Raw(R"({"assets":[)" + Entry("../x.txt", "data", "x") + "]}", "x"),
         "outside its folder"},
        {"absolute path", Raw(R"({"assets":[)" + Entry("/etc/x.txt", "data", "x") + "]}", "x"),
         "outside its folder"},
        {"back-slash", Raw(R"({"assets":[)" + Entry("a\\\\b.txt", "data", "x") + "]}", "x"),
         "outside its folder"},
        {"hidden file", Raw(R"({"assets":[)" + Entry("a/.x", "data", "x") + "]}", "x"),
         "outside its folder"},
        {"code", Raw(R"({"assets":[)" + Entry("run.so", "code", "x") + "]}", "x"), "unknown type"},
        {"twice",
         Raw(R"({"assets":[)" + Entry("a.txt", "data", "x") + "," + Entry("a.txt", "data", "y") +
                 "]}",
             "xy"),
         "twice"},
        {"size past the end",
         Raw(R"({"assets":[{"name":"a.txt","type":"data","size":99,"sha256":")" +
                 AssetBundle::Sha256Hex(Of("x")) + R"("}]})",
             "x"),
         "runs past the bundle's end"},
        {"bytes not named", Raw(R"({"assets":[)" + Entry("a.txt", "data", "x") + "]}", "xyz"),
         "does not name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(AssetBundle::Read(c.bytes, error), nullptr);
        // Compares a fragment of the message, so the wording around it may change but the cause
        // may not.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(AssetBundleFormat, OnlyDataTypesArePackedAndNamesStayInsideTheFolder) {
    // The extension is given with its dot, and its case does not matter.
    EXPECT_EQ(AssetBundle::TypeOfExtension(".WAV"), BundleAssetType::Clip);
    EXPECT_EQ(AssetBundle::TypeOfExtension(".png"), BundleAssetType::Texture);
    EXPECT_EQ(AssetBundle::TypeOfExtension(".json"), BundleAssetType::Data);
    for (const char* code : {".lua", ".so", ".exe", ".sh", ".dll", ""}) {
        EXPECT_FALSE(AssetBundle::TypeOfExtension(code).has_value()) << code;
    }
    std::string error;
    // A refused name yields no bytes at all, not a bundle lacking that asset; the reason comes
    // back through error.
    EXPECT_TRUE(
        AssetBundle::Write({Asset("../up.txt", BundleAssetType::Data, "x")}, error).empty());
    EXPECT_NE(error.find("not a plain asset name"), std::string::npos);
}

// A provider that ends each request as the test says, in the frame the catalogue asks.
class ScriptedProvider : public engine::AssetBundleProvider {
public:
    explicit ScriptedProvider(std::shared_ptr<AssetBundle> bundle) : bundle_(std::move(bundle)) {}
    struct Resource : engine::IAssetBundleResource {
        std::shared_ptr<AssetBundle> bundle;
        std::shared_ptr<AssetBundle> GetAssetBundle() override { return bundle; }
    };
    // Ends the request before returning, either failed or complete. The id is recorded first, so
    // failed requests show up in asked as well.
    void Provide(std::shared_ptr<engine::ProvideHandle> handle) override {
        asked.push_back(handle->internalId());
        if (!bundle_) {
            handle->Fail("no such bundle");
            return;
        }
        auto resource = std::make_shared<Resource>();
        resource->bundle = bundle_;
        handle->Complete(resource);
    }
    std::vector<std::string> asked;

private:
    std::shared_ptr<AssetBundle> bundle_;
};

class BundleCatalogue : public testing_support::WorldTest {
protected:
    engine::ContentCatalogue& catalogue = engine::ContentCatalogue::Get();

    // Registers everything under fixed names and runs one load to its end. A second call in the
    // same test registers "Scripted" and "Notes" again, this time with the new provider.
    std::shared_ptr<engine::ContentOperation<std::any>> Load(std::shared_ptr<AssetBundle> bundle,
                                                             bool withFallback) {
        provider = std::make_shared<ScriptedProvider>(std::move(bundle));
        catalogue.RegisterProvider("Scripted", provider);
        if (withFallback) {
            catalogue.RegisterAsset("Notes", [] { return std::any(std::string("shipped")); });
        }
        catalogue.RegisterBundleAsset(
            "Notes",
            {"Scripted", "pack.bundle", [](const AssetBundle& b, std::string& error) -> std::any {
                 const BundleAsset* notes = b.Find("notes.txt");
                 // An extractor reports failure by filling error and returning an empty any; the
                 // trailing return type lets both returns convert to std::any.
                 if (notes == nullptr) {
                     error = "no notes";
                     return {};
                 }
                 return std::string(notes->bytes.begin(), notes->bytes.end());
             }});
        auto op = catalogue.LoadAssetAsync("Notes");
        // The provider answers at once, yet the operation must still be pending here: callers get
        // the chance to add listeners before it ends.
        EXPECT_FALSE(op->isDone());
        EXPECT_TRUE(RunUntil([&] { return op->isDone(); }, 5));
        return op;
    }
    std::shared_ptr<ScriptedProvider> provider;
};

TEST_F(BundleCatalogue, AnAssetIsReadOutOfItsBundleInALaterFrame) {
    std::string error;
    auto op = Load(AssetBundle::Read(Valid(), error), false);
    ASSERT_EQ(op->status(), engine::ContentStatus::Succeeded) << op->error();
    EXPECT_EQ(std::any_cast<std::string>(op->result()), "data only");
    EXPECT_EQ(provider->asked, std::vector<std::string>{"pack.bundle"});
}

TEST_F(BundleCatalogue, AMissingBundleFailsTheLoadOrFallsBackToTheShippedContent) {
    // The load without a fallback has to come first, because the second call leaves a factory
    // registered at "Notes".
    auto failed = Load(nullptr, false);
    EXPECT_EQ(failed->status(), engine::ContentStatus::Failed);
    EXPECT_EQ(failed->error(), "no such bundle");

    auto shipped = Load(nullptr, true);
    ASSERT_EQ(shipped->status(), engine::ContentStatus::Succeeded);
    EXPECT_EQ(std::any_cast<std::string>(shipped->result()), "shipped");
}

}  // namespace

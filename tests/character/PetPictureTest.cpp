// A dressed pet drawn headless through the real platform and GL: the same motion at the same frame
// gives the same picture on two runs, and the shipped pet's picture is the stored reference
// (pet_reference.png: three looks in two motions at frame 40, poses between eased keys). Each run
// has a fresh engine context of its own; the shipped pet is drawn when the asset folder has it,
// else the stand-in.
#include "base/LayoutMetrics.h"
#include "character/CharacterData.h"
#include "character/CharacterEntity.h"
#include "character/PetFiles.h"
#include "engine/base/Context.h"
#include "engine/io/Files.h"
#include "engine/platform/Application.h"
#include "engine/platform/ContextSetup.h"
#include "engine/render/Image.h"
#include "engine/runtime/Stage.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "support/GameUiSetup.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class PetDelegate : public eng::ApplicationDelegate {
public:
    explicit PetDelegate(std::filesystem::path dir) : m_dir(std::move(dir)) {}
    bool applicationDidFinishLaunching() override
    {
        const eng::Size frame = eng::context().display().frameSize();
        InstallGameUi(frame.width, frame.height);
        if (eng::context().files().fullPathFor("Character.xml").empty()) {
            charactertest::WritePetFiles(m_dir);
            eng::context().files().addSearchPath(m_dir.string(), true);
        }
        CCharacterData::getInstance()->init();
        eng::Scene* pcScene = eng::Scene::create();
        pcScene->addChild(eng::ColorLayer::create({254, 250, 245, 255}, frame.width, frame.height));
        for (int i = 0; i < 3; ++i) {
            CCharacterEntity* pcEntity = CCharacterEntity::createEntity();
            if (!pcEntity) return false;
            pcEntity->SetLooks(i * 5);
            pcEntity->setScale(1.5f);
            pcEntity->setPosition(frame.width * (0.2f + 0.3f * float(i)), frame.height * 0.35f);
            pcEntity->PlayByMotion(i == 1 ? EBASECHAR_MOTION_EMOJI_SPARK : EBASECHAR_MOTION_HOP_DANCE, true);
            pcScene->addChild(pcEntity);
        }
        eng::context().stage().runWithScene(pcScene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    std::filesystem::path m_dir;
};

// Draws 40 frames in a fresh context and returns the last one as PNG bytes (empty on failure).
std::vector<uint8_t> DrawThePet(const std::filesystem::path& run)
{
    std::filesystem::create_directories(run / "pet");
    const std::string strShot = (run / "pet.png").string();
    const char* argv[] = {"test", "--headless", "--frames", "40", "--window", "640x960", "--screenshot", strShot.c_str(),
                          "--writable-dir", run.c_str()};
    eng::shutdownContext();  // every run starts from a fresh engine, as a new process would
    eng::setupContext();
    APPLY_CONTENT_SCALE_FACTOR = false;
    CCharacterData::purgeInstance();
    PetDelegate delegate(run / "pet");
    std::vector<uint8_t> bytes;
    if (eng::runApplication(delegate, eng::RunOptions::parse(10, argv)) == 0)
        eng::context().files().readBytes(strShot, bytes);
    return bytes;
}

TEST(PetPictureTest, SameMotionSameFrameSamePicture)
{
    const auto dir = std::filesystem::temp_directory_path() / ("wp_pet_picture_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::vector<uint8_t> shots[2];
    for (int i = 0; i < 2; ++i) {
        shots[i] = DrawThePet(dir / ("run" + std::to_string(i)));
        ASSERT_FALSE(shots[i].empty()) << "run " << i;
    }
    EXPECT_EQ(shots[0], shots[1]);

    // Something besides the background was drawn.
    eng::Image image;
    std::string strError;
    ASSERT_TRUE(image.decodePng(shots[0].data(), shots[0].size(), strError)) << strError;
    size_t nOther = 0;
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        nOther += image.rgba[i] != 254 || image.rgba[i + 1] != 250 || image.rgba[i + 2] != 245;
    EXPECT_GT(nOther, 400u);  // the stand-in pet is small
    std::filesystem::remove_all(dir);
}

// Pixels of two pictures of one size that differ by more than a rasteriser's rounding.
size_t DifferingPixels(const eng::Image& a, const eng::Image& b)
{
    const int TOLERANCE = 8;
    size_t nDiffering = 0;
    for (size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        bool bDiffers = false;
        for (size_t c = 0; c < 3; ++c)
            bDiffers |= std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > TOLERANCE;
        nDiffering += bDiffers;
    }
    return nDiffering;
}

TEST(PetPictureTest, TheShippedPetLooksAsItsReference)
{
    const std::filesystem::path assets(WP_ASSET_DIR);
    if (!std::filesystem::exists(assets / "Character.xml"))
        GTEST_SKIP() << "no shipped pet";
    const auto dir = std::filesystem::temp_directory_path() / ("wp_pet_reference_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    const std::vector<uint8_t> shot = DrawThePet(dir / "run");
    ASSERT_FALSE(shot.empty());
    std::vector<uint8_t> reference;
    const std::string strReference = WP_TEST_SOURCE_DIR "/pet_reference.png";
    ASSERT_TRUE(eng::context().files().readBytes(strReference, reference))
        << strReference << " is missing; the picture drawn is " << (dir / "run" / "pet.png");
    eng::Image drawn, expected;
    std::string strError;
    ASSERT_TRUE(drawn.decodePng(shot.data(), shot.size(), strError)) << strError;
    ASSERT_TRUE(expected.decodePng(reference.data(), reference.size(), strError)) << strError;
    ASSERT_EQ(drawn.width, expected.width);
    ASSERT_EQ(drawn.height, expected.height);
    // A pose off by a fraction of a degree moves the outlines by a pixel or two: a few hundred
    // pixels. A rasteriser's rounding stays far below that.
    const size_t nDiffering = DifferingPixels(drawn, expected);
    EXPECT_LT(nDiffering, 50u) << "the pet was drawn otherwise; the new picture is " << (dir / "run" / "pet.png");
    if (nDiffering < 50u)
        std::filesystem::remove_all(dir);
}

}  // namespace

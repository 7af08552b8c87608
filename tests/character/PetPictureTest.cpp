// A dressed pet drawn headless through the real platform and GL: the same motion at the same frame
// gives the same picture on two runs. Each run is a child process of this test (the platform runs
// once per process); the shipped pet is drawn when the asset folder has it, else the stand-in.
#include "character/CharacterData.h"
#include "engine/base/Context.h"
#include "character/CharacterEntity.h"
#include "character/PetFiles.h"
#include "engine/runtime/Stage.h"
#include "engine/io/Files.h"
#include "engine/platform/Application.h"
#include "engine/render/Image.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "support/GameUiSetup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

const char* const SHOT_VARIABLE = "WP_PET_PICTURE";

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

// The child's part: draws 40 frames and writes the last one to the path in the variable.
TEST(PetPictureTest, DrawsThePet)
{
    const char* pszShot = std::getenv(SHOT_VARIABLE);
    if (!pszShot) GTEST_SKIP() << "runs as a child of SameMotionSameFrameSamePicture";
    const std::filesystem::path dir = std::filesystem::path(pszShot).parent_path();
    PetDelegate delegate(dir / "pet");
    std::filesystem::create_directories(dir / "pet");
    const std::string strWindow = std::getenv("WP_PET_WINDOW") ? std::getenv("WP_PET_WINDOW") : "640x960";
    const char* argv[] = {"test", "--headless", "--frames", "40", "--window", strWindow.c_str(), "--screenshot", pszShot,
                          "--writable-dir", dir.c_str()};
    EXPECT_EQ(0, eng::runApplication(delegate, eng::RunOptions::parse(10, argv)));
}

TEST(PetPictureTest, SameMotionSameFrameSamePicture)
{
    if (std::getenv(SHOT_VARIABLE)) GTEST_SKIP();
    const auto dir = std::filesystem::temp_directory_path() / ("wp_pet_picture_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    const std::string strSelf = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<uint8_t> shots[2];
    for (int i = 0; i < 2; ++i) {
        const auto run = dir / ("run" + std::to_string(i));
        std::filesystem::create_directories(run);
        const std::string strShot = (run / "pet.png").string();
        const std::string strCommand = std::string(SHOT_VARIABLE) + "=" + strShot + " " + strSelf +
                                       " --gtest_filter=PetPictureTest.DrawsThePet > " + (run / "log.txt").string() + " 2>&1";
        ASSERT_EQ(0, std::system(strCommand.c_str())) << "run " << i;
        ASSERT_TRUE(eng::context().files().readBytes(strShot, shots[i])) << "run " << i;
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

}  // namespace

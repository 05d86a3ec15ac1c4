/*
 * Sets up the detection tests: the suite writes a one-game catalogue and starts the program once,
 * each test opens a fresh session, and each teardown clears the probe's four replaced platform
 * calls before checking that `world` reports nothing unbalanced.
 */
#include "app/tests/detection_fixture.h"

#include <vector>

#include "app/check_session.h"
#include "app/tests/app_fixture.h"
#include "catalogue/catalogue_writer.h"
#include "catalogue/stored_text.h"
#include "probe/testing.h"

void DetectionTest::SetUpTestSuite() {
    using namespace Catalogue;
    const std::vector<CatalogueRecord> records = {
        {{StoredTextField("Game"), StoredTextField("RPG"), Int32Field(1000), Int32Field(512),
          Int32Field(64), Int32Field(1)}}};
    AppTest::PlaceCatalogue(EncodeCatalogue(records).value());
    AppTest::StartProgramQuickly();
}

void DetectionTest::TearDownTestSuite() {
    AppTest::StopProgram();
}

void DetectionTest::SetUp() {
    AppTest::StartSessionAfterStartUp();
}

void DetectionTest::TearDown() {
    // Cleared before the check below, so that no test's fakes reach the next test.
    Probe::Testing::SetLocatorFactory(nullptr);
    Probe::Testing::SetEventProcessor(nullptr);
    Probe::Testing::SetDiskFreeSpaceCall(nullptr);
    Probe::Testing::SetDisplayAdapterKeysCall(nullptr);
    EXPECT_EQ(world.Unbalanced(), std::vector<std::string>{});
}

void DetectionTest::UseFakeWmi(FakeWmi& wmi) {
    // Captured by reference: `wmi` must outlive the detection's calls, which TearDown ends by
    // clearing the factory.
    Probe::Testing::SetLocatorFactory([&wmi] { return wmi.Locator().NewReference(); });
}

void DetectionTest::UseAdapterKeys(std::vector<DisplayAdapterKey> keys) {
    // Captured by value, so the caller's vector may go out of scope.
    Probe::Testing::SetDisplayAdapterKeysCall([keys] { return keys; });
}

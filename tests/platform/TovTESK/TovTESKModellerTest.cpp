// The stand-in kernel's modeller, base, versions, file information and options.
#include "tovtesk.h"
#include "tovtesk_test.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

class Modeller : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(tovtesk_test::modeller_start_count(), 0); }
    void TearDown() override {
        tovtesk_test::clear();
        while (tovtesk_test::modeller_start_count() > 0)
            api_stop_modeller();
    }
};

} // namespace

TEST_F(Modeller, StartsAreCountedPerThread) {
    EXPECT_EQ(is_modeler_started(), 0);
    EXPECT_TRUE(api_start_modeller(0).ok());
    EXPECT_TRUE(api_start_modeller(0).ok());
    EXPECT_EQ(tovtesk_test::modeller_start_count(), 2);
    EXPECT_TRUE(api_stop_modeller().ok());
    EXPECT_EQ(is_modeler_started(), 1);
    int otherStarted = -1;
    int otherStop = 0;
    std::thread other([&] {
        otherStarted = is_modeler_started();
        otherStop = api_stop_modeller().error_number();
    });
    other.join();
    EXPECT_EQ(otherStarted, 0);
    EXPECT_EQ(otherStop, tovtesk_errorbase_errmod.message_code(3));
    EXPECT_TRUE(api_stop_modeller().ok());
    EXPECT_EQ(is_modeler_started(), 0);
    outcome const extra = api_stop_modeller();
    EXPECT_FALSE(extra.ok());
    EXPECT_NE(extra.error_number(), 0);
    EXPECT_EQ(tovtesk_test::modeller_start_count(), 0);
}

TEST_F(Modeller, InjectedFailuresChangeNothingAndHitOnce) {
    tovtesk_test::fail_next_start(77);
    EXPECT_EQ(api_start_modeller(0).error_number(), 77);
    EXPECT_EQ(is_modeler_started(), 0);
    EXPECT_TRUE(api_start_modeller(0).ok());
    tovtesk_test::fail_next_stop(78);
    EXPECT_EQ(api_stop_modeller().error_number(), 78);
    EXPECT_EQ(is_modeler_started(), 1);
    EXPECT_TRUE(api_stop_modeller().ok());
}

TEST_F(Modeller, BaseReferencesAreAddedAndReleasedOneAtATime) {
    int const references = tovtesk_test::base_references();
    ASSERT_EQ(references, 0);
    base_configuration configuration;
    EXPECT_TRUE(initialize_base(&configuration));
    EXPECT_TRUE(initialize_base(nullptr));
    EXPECT_TRUE(base_initialized());
    EXPECT_EQ(tovtesk_test::base_references(), references + 2);
    EXPECT_TRUE(terminate_base());
    EXPECT_EQ(tovtesk_test::base_references(), references + 1);
    EXPECT_TRUE(terminate_base());
    EXPECT_EQ(tovtesk_test::base_references(), references);
    EXPECT_FALSE(base_initialized());
    EXPECT_FALSE(terminate_base());
    EXPECT_EQ(tovtesk_test::base_references(), 0);
}

TEST_F(Modeller, FileInformationStoresTheFieldsOfTheMask) {
    FileInfo info;
    char id[] = "first";
    info.set_product_id(id);
    id[0] = 'F'; // the info keeps its own copy
    info.set_units(25.4);
    EXPECT_STREQ(info.product_id(), "first");
    long long const calls = tovtesk_test::calls().set_file_info;
    EXPECT_TRUE(api_set_file_info(FileId | FileUnits, info).ok());
    FileInfo second;
    second.set_product_id("second");
    second.set_units(1.0);
    EXPECT_TRUE(api_set_file_info(FileId, second).ok());
    EXPECT_EQ(tovtesk_test::calls().set_file_info - calls, 2);
    FileInfo stored;
    api_get_file_info(stored);
    EXPECT_STREQ(stored.product_id(), "second");
    EXPECT_EQ(stored.units(), 25.4);
    second.reset();
    EXPECT_STREQ(second.product_id(), "");
    second.set_product_id(nullptr);
    EXPECT_STREQ(second.product_id(), "");
}

TEST_F(Modeller, VersionsAreSettable) {
    tovtesk_test::set_versions(12, 0, 3);
    EXPECT_EQ(get_major_version(), 12);
    EXPECT_EQ(get_minor_version(), 0);
    EXPECT_EQ(get_point_version(), 3);
    tovtesk_test::clear();
    EXPECT_GT(get_major_version(), 0);
}

TEST_F(Modeller, OptionsAreFoundByExactName) {
    option_header* option = find_option("r14_checks");
    ASSERT_NE(option, nullptr);
    EXPECT_STREQ(option->name(), "r14_checks");
    EXPECT_EQ(option->count(), 0);
    option->set(1);
    EXPECT_EQ(find_option("r14_checks")->count(), 1);
    EXPECT_EQ(find_option("R14_checks"), nullptr);
    EXPECT_EQ(find_option("no_such_option"), nullptr);
    EXPECT_EQ(find_option(nullptr), nullptr);
    tovtesk_test::set_option_known("r14_checks", false);
    EXPECT_EQ(find_option("r14_checks"), nullptr);
    tovtesk_test::clear();
    ASSERT_NE(find_option("r14_checks"), nullptr);
    EXPECT_EQ(find_option("r14_checks")->count(), 0);
}

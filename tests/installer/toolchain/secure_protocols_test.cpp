/*
 * Runs RestrictSecureProtocols against a scripted setter and checks both the protocol masks it
 * tries, in order, and the code it hands back.
 */
#include "installer/toolchain/secure_protocols.h"

#include <gtest/gtest.h>

#include <vector>

TEST(RestrictSecureProtocols, TlsTwelveAloneOnlyWhereThePairIsAnInvalidParameter) {
    struct Case {
        const char* name;
        std::vector<uint32_t> answers;  // what the system answers to each call in turn
        std::vector<uint32_t> asked;
        uint32_t result;
    };
    const Case cases[] = {
        {"the pair is taken", {0}, {0x2800}, 0},
        {"the pair is refused as invalid: 1.2 alone", {87, 0}, {0x2800, 0x800}, 0},
        {"1.2 alone refused too: the session is not used", {87, 87}, {0x2800, 0x800}, 87},
        {"another refusal is not retried", {12018, 0}, {0x2800}, 12018},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> asked;
        const uint32_t result = RestrictSecureProtocols([&](uint32_t protocols) {
            // Recording comes before answering, so the size minus one is the index of this call. A
            // call beyond the scripted answers makes at() throw, which fails the test.
            asked.push_back(protocols);
            return c.answers.at(asked.size() - 1);
        });
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(asked, c.asked) << c.name;
    }
}

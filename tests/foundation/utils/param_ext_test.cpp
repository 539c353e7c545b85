/*
 * Checks typed reads from dictionaries of std::any values, keyed by name or by number. A read
 * gives the stored value only when its type is exactly the one asked for. A missing key, another
 * type, an empty std::any or a null dictionary each give the empty value of the requested type
 * instead of an error.
 */
#include "foundation/utils/param_ext.h"

#include <gtest/gtest.h>

#include <string>

using namespace ExtensionMethods;

TEST(GetParam, TypedReadsByName) {
    const ParamsByName params = {
        {"count", 3},
        {"big", int64_t{4}},
        {"small", short{5}},
        {"flag", true},
        {"name", std::string("rod")},
        {"empty", std::any()},
    };
    EXPECT_EQ(GetParam<std::string>(params, "name"), "rod");
    EXPECT_EQ(GetParam<std::string>(params, "count"), "") << "wrong type";
    EXPECT_EQ(GetParam<std::string>(params, "missing"), "");
    EXPECT_EQ(GetParam<int64_t>(params, "big"), 4);

    struct Case {
        const char* key;
        int asInt;
        bool asBool;
    };
    const Case cases[] = {{"count", 3, false},
                          {"big", 0, false},
                          {"small", 0, false},
                          {"flag", 0, true},
                          {"name", 0, false},
                          {"empty", 0, false},
                          {"missing", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(GetParamInt(params, c.key), c.asInt);
        EXPECT_EQ(GetParamBool(params, c.key), c.asBool);
    }
}

TEST(GetParam, TypedReadsById) {
    const ParamsById params = {{7u, 42}, {8u, true}};
    EXPECT_EQ(GetParamInt(params, 7u), 42);
    EXPECT_EQ(GetParamBool(params, 8u), true);
    EXPECT_EQ(GetParamInt(params, 8u), 0);
    EXPECT_EQ(GetParamInt(params, 9u), 0);
}

TEST(GetParam, AnAbsentDictionaryGivesTheEmptyValue) {
    // Typed null pointers, since a bare nullptr would not say which kind of dictionary is meant.
    const ParamsByName* noNames = nullptr;
    const ParamsById* noIds = nullptr;
    EXPECT_EQ(GetParam<std::string>(noNames, "name"), "");
    EXPECT_EQ(GetParamInt(noNames, "count"), 0);
    EXPECT_FALSE(GetParamBool(noIds, 1u));

    const ParamsByName present = {{"count", 3}};
    EXPECT_EQ(GetParamInt(&present, "count"), 3);
}

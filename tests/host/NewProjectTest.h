#pragma once
// The fixture of tests that start from one new project, made by vantra new in a scratch folder of
// the test's own.

#include "tests/host/VantraRunner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class CNewProjectTest : public ::testing::Test {
protected:
    explicit CNewProjectTest(std::string strFileName = "menu.vproj")
        : m_strProject(m_scratch.Path(strFileName).string())
    {
    }

    void SetUp() override { ASSERT_EQ(RunVantra({"new", m_strProject}).nStatus, 0); }

    // The settings block of a project, as vantra block writes it.
    std::vector<uint8_t> Block(const std::string& strProject)
    {
        const std::string strBlock = m_scratch.Path("block.bin").string();
        EXPECT_EQ(RunVantra({"block", strProject, "-o", strBlock}).nStatus, 0);
        return ReadBytes(strBlock);
    }

    CScratchFolder m_scratch;
    std::string m_strProject;
};

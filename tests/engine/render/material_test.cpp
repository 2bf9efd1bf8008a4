/*
 * Checks that a material stores typed values by name, that copies are independent, and that
 * shaders are found by name once registered.
 */
#include "engine/render/material.h"
#include "engine/core/exceptions.h"

#include <gtest/gtest.h>

namespace Engine
{
namespace
{

TEST(Material, PropertiesByNameWithTheirTypes)
{
    Material m(Shader::Find(Shader::DefaultLitName), "Body");
    EXPECT_FALSE(m.HasProperty("_DissolveValue"));
    // Reading a name that was never set gives zero rather than an error.
    EXPECT_EQ(m.GetFloat("_DissolveValue"), 0.0f);

    m.SetFloat("_DissolveValue", 0.25f);
    m.SetInt("_Arc2", 180);
    m.SetColor("_RimColor", Color::red());
    m.SetVector("_Offset", {1, 2, 3, 4});

    EXPECT_EQ(m.GetFloat("_DissolveValue"), 0.25f);
    EXPECT_EQ(m.GetInt("_Arc2"), 180);
    EXPECT_EQ(m.GetFloat("_Arc2"), 180.0f);
    EXPECT_EQ(m.GetColor("_RimColor"), Color::red());
    EXPECT_EQ(m.GetVector("_Offset"), (Vector4{1, 2, 3, 4}));
    // Int and float share one value per name: 180 set as an int reads back as 180.0, and 2.5 reads
    // as the int 2, its fraction cut off.
    m.SetFloat("_Arc2", 2.5f);
    EXPECT_EQ(m.GetInt("_Arc2"), 2);
}

TEST(Material, CopyIsAnIndependentInstance)
{
    Material shared(Shader::Find(Shader::DefaultLitName));
    shared.SetColor("_EmissionColor", Color::black());
    Material instance = shared;
    instance.SetColor("_EmissionColor", Color::white());
    EXPECT_EQ(shared.GetColor("_EmissionColor"), Color::black());
}

TEST(Shader, DefaultLitShaderIsFoundByName)
{
    auto lit = Shader::Find("Standard");
    ASSERT_NE(lit, nullptr);
    EXPECT_EQ(lit, Shader::Find(Shader::DefaultLitName));
    // Must come before Register, after which the same name returns the registered shader.
    EXPECT_EQ(Shader::Find("Custom/Dissolve"), nullptr);
    auto custom = Shader::Register("Custom/Dissolve");
    EXPECT_EQ(Shader::Find("Custom/Dissolve"), custom);
    EXPECT_THROW(Material(nullptr), ArgumentNullException);
}

}  // namespace
}  // namespace Engine

// Module state and the DLL start-up: each image that links the layer finds its own instance and
// resources, and a DLL's application object starts at load and ends at unload.

#include <string>

#include "MfcTestSupport.h"
#include "TestResources.h"
#include "testdll/TestDll.h"

namespace
{
// Loads a test DLL at run time and calls it through exports looked up by name, so the exe and the
// DLL can be asked the same question and their answers compared. The fixture resets the exit
// counters, loads the DLL and then hands it RecordExit, which reports back during unload. Tests
// that unload early go through Unload, so that TearDown does not free the module twice. Export
// pointers are valid only while that load lasts.
const int kTextMax = 64;

// Globals, because the DLL calls back through a plain function pointer that carries no context.
int g_nExitCalls = 0;
int g_nLastExitCount = 0;

void RecordExit(int nExitCount)
{
    ++g_nExitCalls;
    g_nLastExitCount = nExitCount;
}

// T cannot be deduced and the casts check nothing, so the caller must name the pointer type that
// matches the export.
template <typename T>
T Export(HMODULE hDll, const char* pszName)
{
    return reinterpret_cast<T>(reinterpret_cast<void*>(::GetProcAddress(hDll, pszName)));
}

std::wstring DllText(HMODULE hDll, UINT nID)
{
    wchar_t text[kTextMax] = {};
    // The marker tells a failed load from a string that is present but empty.
    if (!Export<PFN_TestDll_LoadText>(hDll, "TestDll_LoadText")(nID, text, kTextMax))
        return L"<none>";
    return text;
}

class TestDllTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The counters outlive a single test, so they are cleared before the load.
        g_nExitCalls = 0;
        g_nLastExitCount = 0;
        m_hDll = ::LoadLibraryW(TEST_DLL_NAME);
        ASSERT_NE(m_hDll, nullptr);
        Export<PFN_TestDll_SetExitRecorder>(m_hDll, "TestDll_SetExitRecorder")(&RecordExit);
    }

    void TearDown() override
    {
        if (m_hDll != nullptr)
            ::FreeLibrary(m_hDll);
    }

    void Unload()
    {
        ::FreeLibrary(m_hDll);
        // Null tells TearDown that there is nothing left to free.
        m_hDll = nullptr;
    }

    HMODULE m_hDll = nullptr;
};
}

TEST_F(TestDllTest, LoadRunsInitInstanceAndUnloadRunsExitInstanceOnce)
{
    EXPECT_EQ(Export<PFN_TestDll_InitCount>(m_hDll, "TestDll_InitCount")(), 1);
    EXPECT_EQ(g_nExitCalls, 0);

    Unload();

    // The fixture holds the only reference it took, so one FreeLibrary is enough to run the exit
    // code.
    EXPECT_EQ(g_nExitCalls, 1);
    EXPECT_EQ(g_nLastExitCount, 1);
}

TEST_F(TestDllTest, DllFindsItsOwnInstanceAndResources)
{
    wchar_t textAtInit[kTextMax] = {};
    ASSERT_TRUE(Export<PFN_TestDll_TextAtInit>(m_hDll, "TestDll_TextAtInit")(textAtInit, kTextMax));

    // This text was fetched during start-up, the next one by a call after loading; both must come
    // from the DLL.
    EXPECT_STREQ(textAtInit, L"dll text");
    EXPECT_EQ(DllText(m_hDll, IDS_OWN_TEXT), L"dll text");
    EXPECT_EQ(DllText(m_hDll, IDS_DLL_ONLY), L"only in the dll");
    EXPECT_EQ(Export<PFN_TestDll_InstanceHandle>(m_hDll, "TestDll_InstanceHandle")(), m_hDll);
    // The exe's own copy of the layer still names the exe.
    EXPECT_EQ(AfxGetInstanceHandle(), ::GetModuleHandleW(nullptr));
    // The exe and the DLL use the same ID for different texts, so the text reveals whose resources
    // were searched.
    EXPECT_EQ(CString(MAKEINTRESOURCE(IDS_OWN_TEXT)), L"exe text");
    EXPECT_EQ(AfxGetApp(), nullptr);
}

TEST_F(TestDllTest, UnloadUnregistersTheDllsClassesSoAReloadCanUseThemAgain)
{
    wchar_t className[kTextMax] = {};
    auto answer = Export<PFN_TestDll_AnswerFromOwnClass>(m_hDll, "TestDll_AnswerFromOwnClass");
    ASSERT_EQ(answer(className, kTextMax), TEST_DLL_ANSWER);
    // Kept only as a value for the class lookup, since Unload clears m_hDll.
    const HINSTANCE hOldInstance = m_hDll;

    Unload();
    WNDCLASSEXW wndClass = { sizeof(wndClass) };
    // Windows does not remove a DLL's window classes when it unloads, so the DLL has to unregister
    // them itself.
    EXPECT_FALSE(::GetClassInfoExW(hOldInstance, className, &wndClass));
    m_hDll = ::LoadLibraryW(TEST_DLL_NAME);
    ASSERT_NE(m_hDll, nullptr);

    wchar_t classNameAgain[kTextMax] = {};
    // The old pointer led into the unloaded image, so the export is looked up again.
    answer = Export<PFN_TestDll_AnswerFromOwnClass>(m_hDll, "TestDll_AnswerFromOwnClass");
    EXPECT_EQ(answer(classNameAgain, kTextMax), TEST_DLL_ANSWER);
    EXPECT_EQ(Export<PFN_TestDll_InitCount>(m_hDll, "TestDll_InitCount")(), 1);
}

TEST(ModuleState, ManagedStateSelectsItsResourcesForItsScopeOnly)
{
    const HMODULE hDll = ::LoadLibraryW(TEST_DLL_NAME);
    ASSERT_NE(hDll, nullptr);
    // A copy of the exe's state in which only the resource handle differs, so a changed text can
    // come from nothing else.
    AFX_MODULE_STATE foreignState = *AfxGetStaticModuleState();
    foreignState.m_hCurrentResourceHandle = hDll;
    std::wstring inForeign;
    std::wstring inOwnNested;
    std::wstring afterNested;
    {
        AFX_MANAGE_STATE(&foreignState);
        inForeign = CString(MAKEINTRESOURCE(IDS_OWN_TEXT)).GetString();
        {
            AFX_MANAGE_STATE(AfxGetStaticModuleState());
            inOwnNested = CString(MAKEINTRESOURCE(IDS_OWN_TEXT)).GetString();
        }
        // Leaving the inner scope must bring back the foreign state, not the module's own.
        afterNested = CString(MAKEINTRESOURCE(IDS_OWN_TEXT)).GetString();
        EXPECT_EQ(AfxGetModuleState(), &foreignState);
    }

    EXPECT_EQ(inForeign, L"dll text");
    EXPECT_EQ(inOwnNested, L"exe text");
    EXPECT_EQ(afterNested, L"dll text");
    EXPECT_EQ(AfxGetModuleState(), AfxGetStaticModuleState());
    EXPECT_EQ(AfxGetResourceHandle(), ::GetModuleHandleW(nullptr));
    ::FreeLibrary(hDll);
}

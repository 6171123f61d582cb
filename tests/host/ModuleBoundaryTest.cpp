// The module as a host sees it: loaded with dlopen, driven through HostInterface.h only.
#include "host/ExtensionModule.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <set>

namespace {

// Drives the loaded module both through the CExtensionModule wrapper and through raw exports
// looked up by name. One wrapper, shared by the suite, is made before its first test and deleted
// after its last, and Export relies on it because it only finds a module that is already loaded.
// The tests cover copying text into caller buffers, handing over a bitmap, the life of an object,
// and an exception that crosses the boundary.
class ModuleBoundary : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_pModule = new CExtensionModule(VANTRA_MODULE_PATH); }
    static void TearDownTestSuite()
    {
        delete s_pModule;
        s_pModule = nullptr;
    }
    static CExtensionModule* s_pModule;
};

CExtensionModule* ModuleBoundary::s_pModule = nullptr;

template <typename TFunction> TFunction Export(const char* pszName)
{
    // RTLD_NOLOAD yields a handle only if the module is already resident, so this never loads a
    // second time. It still takes a reference, which the dlclose below gives back; the returned
    // pointer stays usable because the suite's wrapper keeps the module loaded.
    void* hModule = ::dlopen(VANTRA_MODULE_PATH, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(hModule, nullptr);
    auto pfn = reinterpret_cast<TFunction>(::dlsym(hModule, pszName));
    ::dlclose(hModule);
    return pfn;
}

}  // namespace

TEST_F(ModuleBoundary, TextExportsFollowTheCopyRule)
{
    struct Export {
        const char* pszName;
        std::u16string strText;
    };
    for (const Export& e : {Export{"GetToolbarText", u"Vantra Menu"},
                            Export{"GetDescription", u"A multi-level, space-saving drop-down menu."}}) {
        // The leading :: is needed: the local struct Export hides the function template of that
        // name.
        auto pfnCopy = ::Export<PFN_GetToolbarText>(e.pszName);
        ASSERT_NE(pfnCopy, nullptr);
        const auto nLength = static_cast<int32_t>(e.strText.size());

        char16_t aLarge[100];
        EXPECT_EQ(pfnCopy(aLarge, 100), nLength);
        EXPECT_EQ(std::u16string(aLarge), e.strText);

        // Five characters: four copied and a terminating zero; the result is the buffer size.
        char16_t aSmall[6] = {u'#', u'#', u'#', u'#', u'#', u'#'};
        EXPECT_EQ(pfnCopy(aSmall, 5), 5);
        EXPECT_EQ(std::u16string(aSmall), e.strText.substr(0, 4));
        EXPECT_EQ(aSmall[5], u'#');

        // Exactly the length: all but the last character fit beside the zero.
        std::vector<char16_t> exact(e.strText.size());
        // For "Vantra Menu" the size is 11, so ten characters and the zero are written and 11 is
        // returned. A buffer of 100 also gives 11, so the result alone does not tell a cut text
        // from a whole one.
        EXPECT_EQ(pfnCopy(exact.data(), static_cast<uint32_t>(exact.size())), nLength);
        EXPECT_EQ(std::u16string(exact.data()), e.strText.substr(0, e.strText.size() - 1));

        char16_t chUntouched = u'#';
        // With size 0 there is no room even for the terminating zero, so nothing may be written.
        EXPECT_EQ(pfnCopy(&chUntouched, 0), 0);
        EXPECT_EQ(chUntouched, u'#');
    }
}

TEST_F(ModuleBoundary, ToolbarBitmapIsASixteenPixelPicture)
{
    HBITMAP hBitmap = s_pModule->GetToolbarBitmap();
    ASSERT_NE(hBitmap, nullptr);
    EXPECT_EQ(hBitmap->nWidth, 16);
    EXPECT_EQ(hBitmap->nHeight, 16);
    EXPECT_EQ(hBitmap->nBitsPerPixel, 24);
    // Sixteen pixels of three bytes need 48 bytes; a row may be padded beyond that, which is why
    // rows are stepped by nStride below.
    EXPECT_GE(hBitmap->nStride, 48);
    // A picture, not a blank: more than one colour, and the dark panel of the menu in the middle.
    std::set<uint32_t> colours;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const uint8_t* p = hBitmap->pBits + y * hBitmap->nStride + x * 3;
            colours.insert(p[0] | (p[1] << 8) | (p[2] << 16));
        }
    EXPECT_GE(colours.size(), 3u);
    const uint8_t* pPanel = hBitmap->pBits + 2 * hBitmap->nStride + 2 * 3;
    EXPECT_EQ(pPanel[0], 0x42);
    DeleteToolbarBitmap(hBitmap);
}

TEST_F(ModuleBoundary, ObjectsAreCreatedAndDeletedThroughTheExports)
{
    auto pObject = s_pModule->CreateObject();
    EXPECT_EQ(pObject->GetVersion(), 10);
    EXPECT_EQ(pObject->GetURLCount(), 32);
    pObject->SetURL(0, u"index.html");
    EXPECT_EQ(pObject->GetURL(0), u"index.html");

    auto pfnDelete = Export<PFN_DeleteExtensionObject>("DeleteExtensionObject");
    pfnDelete(nullptr);  // ignored
}

TEST_F(ModuleBoundary, ArchiveErrorsReachTheHost)
{
    auto pObject = s_pModule->CreateObject();
    // Eight bytes and then a lone ninth: the offset expected below is 8, where the incomplete read
    // starts, not 9, the end of the data.
    const std::vector<uint8_t> bytes = {0x65, 0, 0, 0, 0, 0, 0, 0, 0x04};
    CArchive ar{std::span<const uint8_t>(bytes)};
    // The handler matches by type, so the module and the host must agree on CArchiveException for
    // it to be caught here.
    try {
        pObject->Serialize(ar);
        FAIL() << "a cut block must raise";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        EXPECT_EQ(e.m_nOffset, 8u);
    }
}

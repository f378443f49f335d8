// Run-time class records: names, bases and kind tests along the class tree.

#include "MfcTestSupport.h"

namespace
{
// Carries its own record, as the slider and button items do.
class CRecordedWnd : public CWnd
{
    DECLARE_DYNAMIC(CRecordedWnd)
};

IMPLEMENT_DYNAMIC(CRecordedWnd, CWnd)

// Declares no record of its own, as the drop-down list item: it reports its base's.
class CUnrecordedCombo : public CComboBox
{
};
}

TEST(RuntimeClass, RecordsNameTheClassAndChainToTheirBases)
{
    CRecordedWnd recorded;
    CUnrecordedCombo combo;
    CEdit edit;
    struct Case
    {
        const CObject* pObject;
        const char* expectedName;
        const CRuntimeClass* pExpectedBase;
    };
    const Case cases[] = {
        { &recorded, "CRecordedWnd", RUNTIME_CLASS(CWnd) },
        { &combo, "CComboBox", RUNTIME_CLASS(CWnd) },
        { &edit, "CEdit", RUNTIME_CLASS(CWnd) },
    };
    for (const Case& c : cases)
    {
        const CRuntimeClass* pClass = c.pObject->GetRuntimeClass();
        EXPECT_STREQ(pClass->m_lpszClassName, c.expectedName);
        EXPECT_EQ(pClass->m_pBaseClass, c.pExpectedBase) << c.expectedName;
        EXPECT_TRUE(c.pObject->IsKindOf(RUNTIME_CLASS(CWnd))) << c.expectedName;
        EXPECT_TRUE(c.pObject->IsKindOf(RUNTIME_CLASS(CCmdTarget))) << c.expectedName;
        EXPECT_TRUE(c.pObject->IsKindOf(RUNTIME_CLASS(CObject))) << c.expectedName;
    }
    EXPECT_FALSE(combo.IsKindOf(RUNTIME_CLASS(CEdit)));
    EXPECT_FALSE(edit.IsKindOf(RUNTIME_CLASS(CRecordedWnd)));
    EXPECT_TRUE(RUNTIME_CLASS(CRecordedWnd)->IsDerivedFrom(RUNTIME_CLASS(CWnd)));
    EXPECT_FALSE(RUNTIME_CLASS(CWnd)->IsDerivedFrom(RUNTIME_CLASS(CRecordedWnd)));
    EXPECT_EQ(RUNTIME_CLASS(CObject)->m_pBaseClass, nullptr);
}

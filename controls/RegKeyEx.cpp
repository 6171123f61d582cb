/*
 * Offers registry-style calls over the user store. Create copies the key's values into a map,
 * QueryValue answers from that map alone, and SetValue updates it only after the store has
 * accepted the write.
 */
#include "controls/RegKeyEx.h"

#include "platform/WideString.h"

#include <algorithm>

int32_t CRegKeyEx::Create(HKEY hKeyParent, std::u16string_view strKeyName)
{
    if (hKeyParent != HKEY_CURRENT_USER)
        return ERROR_INVALID_HANDLE;
    const int32_t nResult = m_Store.CreateKey(strKeyName);
    if (nResult != ERROR_SUCCESS)
        return nResult;
    // The old key is given up only after the new one exists. Its values must go too, because
    // try_emplace would keep them over the new key's.
    Close();
    m_strKeyPath = std::u16string(strKeyName);
    for (const CStoreValue& value : m_Store.ReadKey(strKeyName).value_or(std::vector<CStoreValue>()))
        m_Values.try_emplace(MakeLower(value.strName), value.strValue);
    return ERROR_SUCCESS;
}

int32_t CRegKeyEx::QueryValue(char16_t* szValue, std::u16string_view strValueName, uint32_t* pnBytes) const
{
    if (!IsOpen())
        return ERROR_INVALID_HANDLE;
    const auto value = m_Values.find(MakeLower(strValueName));
    if (value == m_Values.end())
        return ERROR_FILE_NOT_FOUND;
    // The size counts the ending zero: "abc" needs (3 + 1) * 2 = 8 bytes.
    const uint64_t nNeeded = (uint64_t(value->second.size()) + 1) * sizeof(char16_t);
    if (nNeeded > *pnBytes) {
        *pnBytes = static_cast<uint32_t>(std::min<uint64_t>(nNeeded, UINT32_MAX));
        return ERROR_MORE_DATA;
    }
    std::copy(value->second.begin(), value->second.end(), szValue);
    szValue[value->second.size()] = u'\0';
    *pnBytes = static_cast<uint32_t>(nNeeded);
    return ERROR_SUCCESS;
}

void CRegKeyEx::SetValue(std::u16string_view strValue, std::u16string_view strValueName)
{
    if (!IsOpen())
        return;
    if (m_Store.WriteValue(*m_strKeyPath, strValueName, strValue) == ERROR_SUCCESS)
        m_Values.insert_or_assign(MakeLower(strValueName), std::u16string(strValue));
}

void CRegKeyEx::Close()
{
    m_strKeyPath.reset();
    m_Values.clear();
}

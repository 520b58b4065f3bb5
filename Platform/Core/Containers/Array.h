// TArray: the engine's dynamic array. 16 bytes (data pointer, int32 count, int32 capacity), packed to 4 bytes
// so that script-declared rows holding one keep their layout. Elements live in engine-allocated storage.
#pragma once

#include "../CoreTypes.h"
#include "../Error.h"
#include "../Memory.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

constexpr int32 INDEX_NONE = -1;

#pragma pack(push, 4) // SCRIPT_ALIGN
// Slots 0 to ArrayNum - 1 hold constructed elements; the slots from there to ArrayMax are raw
// storage. Elements are therefore made with placement new and ended by explicit destruction. A
// call that reallocates invalidates pointers, references and iterators into the array.
template <typename T>
class TArray
{
public:
    using ElementType = T;

    TArray() = default;
    TArray(std::initializer_list<T> Items)
    {
        Reserve(static_cast<int32>(Items.size()));
        for (const T& Item : Items)
        {
            Add(Item);
        }
    }
    TArray(const T* Items, int32 Count) { Append(Items, Count); }
    TArray(const TArray& Other) { Append(Other.GetData(), Other.Num()); }
    // Leaves Other a valid empty array with no storage, so its destructor frees nothing of what
    // was taken.
    TArray(TArray&& Other) noexcept
        : Data(Other.TakeData())
        , ArrayNum(std::exchange(Other.ArrayNum, 0))
        , ArrayMax(std::exchange(Other.ArrayMax, 0))
    {
    }
    TArray& operator=(const TArray& Other)
    {
        // Without this test, assigning an array to itself would destroy the elements it is about
        // to copy. Reset keeps the storage, so a source that fits causes no allocation.
        if (this != &Other)
        {
            Reset();
            Append(Other.GetData(), Other.Num());
        }
        return *this;
    }
    TArray& operator=(TArray&& Other) noexcept
    {
        if (this != &Other)
        {
            Empty();
            Data = Other.TakeData();
            ArrayNum = std::exchange(Other.ArrayNum, 0);
            ArrayMax = std::exchange(Other.ArrayMax, 0);
        }
        return *this;
    }
    ~TArray() { Empty(); }

    int32 Num() const { return ArrayNum; }
    int32 Max() const { return ArrayMax; }
    bool IsEmpty() const { return ArrayNum == 0; }
    bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < ArrayNum; }
    T* GetData() { return Data; }
    const T* GetData() const { return Data; }

    T& operator[](int32 Index)
    {
        CheckIndex(Index);
        return Data[Index];
    }
    const T& operator[](int32 Index) const
    {
        CheckIndex(Index);
        return Data[Index];
    }
    // On an empty array the index is -1, which fails the range check.
    T& Last() { return (*this)[ArrayNum - 1]; }
    const T& Last() const { return (*this)[ArrayNum - 1]; }

    T* begin() { return Data; }
    T* end() { return Data + ArrayNum; }
    const T* begin() const { return Data; }
    const T* end() const { return Data + ArrayNum; }

    // Allocates exactly Count slots, without the slack that GrowFor adds, and leaves the number of
    // elements alone. It never reduces the capacity.
    void Reserve(int32 Count)
    {
        if (Count > ArrayMax)
        {
            Reallocate(Count);
        }
    }

    template <typename... ArgTypes>
    T& Emplace(ArgTypes&&... Args)
    {
        T* Slot = nullptr;
        if (ArrayNum < ArrayMax)
        {
            Slot = new (Data + ArrayNum) T(std::forward<ArgTypes>(Args)...);
        }
        else
        {
            // The arguments may refer to an element of this array: build the new one before the storage moves.
            T Value(std::forward<ArgTypes>(Args)...);
            GrowFor(ArrayNum + 1);
            Slot = new (Data + ArrayNum) T(std::move(Value));
        }
        // Raised only once the element exists, so a constructor that throws leaves no
        // unconstructed slot inside the count.
        ++ArrayNum;
        return *Slot;
    }
    int32 Add(const T& Item)
    {
        Emplace(Item);
        return ArrayNum - 1;
    }
    int32 Add(T&& Item)
    {
        Emplace(std::move(Item));
        return ArrayNum - 1;
    }
    // Returns the index of the equal element if there is one, else that of the new one. The search
    // is linear, so filling a large array this way takes quadratic time.
    int32 AddUnique(const T& Item)
    {
        const int32 Found = Find(Item);
        return Found != INDEX_NONE ? Found : Add(Item);
    }
    // Adds Count value-initialised elements and returns the index of the first.
    int32 AddZeroed(int32 Count = 1)
    {
        const int32 First = ArrayNum;
        GrowFor(ArrayNum + Count);
        for (int32 Index = 0; Index < Count; ++Index)
        {
            new (Data + ArrayNum) T();
            ++ArrayNum;
        }
        return First;
    }
    void Append(const T* Items, int32 Count)
    {
        if (Count <= 0)
        {
            return;
        }
        // Items may lie in this array's own storage, which growing moves: follow them by their index.
        const bool bOwnItems =
            Data && !std::less<const T*>()(Items, Data) && std::less<const T*>()(Items, Data + ArrayNum);
        // Measured before GrowFor, while Items and Data still point into the same block. This is
        // what lets an array be appended to itself.
        const std::ptrdiff_t Offset = bOwnItems ? Items - Data : 0;
        GrowFor(ArrayNum + Count);
        if (bOwnItems)
        {
            Items = Data + Offset;
        }
        for (int32 Index = 0; Index < Count; ++Index)
        {
            new (Data + ArrayNum) T(Items[Index]);
            ++ArrayNum;
        }
    }
    void Append(const TArray& Other) { Append(Other.GetData(), Other.Num()); }

    // Appends the item, then rotates it into place: inserting X at 1 into A B C gives A B C X,
    // then A X B C. An Index equal to the count is valid and leaves the item at the end.
    void Insert(const T& Item, int32 Index)
    {
        check(Index >= 0 && Index <= ArrayNum);
        T Copy(Item);
        Emplace(std::move(Copy));
        std::rotate(Data + Index, Data + ArrayNum - 1, Data + ArrayNum);
    }
    // Keeps the order of the remaining elements and the capacity. RemoveAt(1, 2) on A B C D E
    // moves D and E to slots 1 and 2, destroys slots 3 and 4, and leaves a count of 3.
    void RemoveAt(int32 Index, int32 Count = 1)
    {
        check(Count >= 0 && Index >= 0 && Index + Count <= ArrayNum);
        std::move(Data + Index + Count, Data + ArrayNum, Data + Index);
        for (int32 Tail = ArrayNum - Count; Tail < ArrayNum; ++Tail)
        {
            Data[Tail].~T();
        }
        ArrayNum -= Count;
    }
    // Removes every element equal to Item; returns how many were removed.
    int32 RemoveItem(const T& Item)
    {
        return RemoveAll([&Item](const T& Element) { return Element == Item; });
    }
    template <typename Predicate>
    int32 RemoveAll(Predicate&& ShouldRemove)
    {
        // remove_if moves the kept elements to the front in their order and returns the end of
        // them; what lies behind is left over and RemoveAt destroys it. With no match, Removed is
        // 0 and the array stays as it was.
        T* NewEnd = std::remove_if(begin(), end(), std::forward<Predicate>(ShouldRemove));
        const int32 Removed = static_cast<int32>(end() - NewEnd);
        RemoveAt(ArrayNum - Removed, Removed);
        return Removed;
    }
    int32 Find(const T& Item) const
    {
        for (int32 Index = 0; Index < ArrayNum; ++Index)
        {
            if (Data[Index] == Item)
            {
                return Index;
            }
        }
        return INDEX_NONE;
    }
    bool Contains(const T& Item) const { return Find(Item) != INDEX_NONE; }

    // Keeps the storage; destroys the elements.
    void Reset()
    {
        std::destroy(begin(), end());
        ArrayNum = 0;
    }
    // Destroys the elements and frees the storage.
    void Empty()
    {
        // The elements must be destroyed while Data still points to them, so this comes before
        // TakeData.
        Reset();
        ArrayMax = 0;
        appFree(TakeData());
    }
    // Frees the capacity beyond the count.
    void Shrink()
    {
        if (ArrayNum == 0)
        {
            // An empty array gives its block back entirely instead of asking Reallocate for zero
            // bytes.
            Empty();
        }
        else if (ArrayNum < ArrayMax)
        {
            Reallocate(ArrayNum);
        }
    }
    // Elements below Count keep their values. Growing adds value-initialised ones, zero for
    // numbers and pointers; shrinking destroys the tail but keeps the storage.
    void SetNum(int32 Count)
    {
        check(Count >= 0);
        if (Count > ArrayNum)
        {
            AddZeroed(Count - ArrayNum);
        }
        else
        {
            RemoveAt(Count, ArrayNum - Count);
        }
    }

    friend bool operator==(const TArray& A, const TArray& B)
    {
        return A.Num() == B.Num() && std::equal(A.begin(), A.end(), B.begin());
    }

private:
    // Hands the storage over and leaves the array without any. The pointer may sit on a 4-byte boundary, so it is
    // read and written in place, never bound to a reference.
    T* TakeData()
    {
        // The counts are not touched here: each caller sets ArrayNum and ArrayMax to 0 itself, or
        // the array would claim elements it no longer has.
        T* Taken = Data;
        Data = nullptr;
        return Taken;
    }
    void CheckIndex(int32 Index) const { check(Index >= 0 && Index < ArrayNum); }
    void GrowFor(int32 Count)
    {
        check(Count >= 0);
        if (Count > ArrayMax)
        {
            // Growing by half plus 4 keeps the average cost of an Add constant: from nothing,
            // single adds give capacities of 4, 10, 19 and 32. A larger Count wins over that step.
            // The sum is done in 64 bits and capped, since int32 could overflow on a very large
            // array.
            const int64 Grown = int64(ArrayMax) + int64(ArrayMax) / 2 + 4;
            Reallocate(static_cast<int32>(std::min<int64>(std::max<int64>(Count, Grown), INT32_MAX)));
        }
    }
    // NewMax must not be below ArrayNum, because every element is carried over. Reserve and
    // GrowFor call this only to enlarge, and Shrink passes the count itself.
    void Reallocate(int32 NewMax)
    {
        // The element size, whatever T is (a pointer element is meant too).
        constexpr std::size_t ElementSize = sizeof(T); // NOLINT(bugprone-sizeof-expression)
        if constexpr (std::is_trivially_copyable_v<T>)
        {
            // Such elements may be moved as plain bytes, so the allocator can extend the block in
            // place or copy it.
            Data = static_cast<T*>(appRealloc(Data, ElementSize * static_cast<std::size_t>(NewMax)));
        }
        else
        {
            T* NewData = static_cast<T*>(appMalloc(ElementSize * static_cast<std::size_t>(NewMax)));
            // Other types need their move constructors run in the new block. The old objects are
            // then destroyed before their storage is freed.
            std::uninitialized_move(begin(), end(), NewData);
            std::destroy(begin(), end());
            appFree(Data);
            Data = NewData;
        }
        ArrayMax = NewMax;
    }

    T* Data = nullptr;
    int32 ArrayNum = 0;
    int32 ArrayMax = 0;
};
#pragma pack(pop)

// Holds with 8-byte pointers: 8 + 4 + 4 bytes. Without the packing, the pointer would raise the
// alignment to 8.
static_assert(sizeof(TArray<int32>) == 16 && alignof(TArray<int32>) == 4);

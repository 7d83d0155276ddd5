#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The parameter changes that arrive inside one audio block, at their sample offsets, and the cut
// of the block into sub-blocks at those offsets. The storage is reserved once, so a block with a
// usual number of changes allocates nothing; a block with more still keeps every change.
// Audio thread only.
class ZebParameterChangeList
{
public:
    struct Change
    {
        std::int32_t offset;
        float normalisedValue;
        std::uint32_t parameterIndex;
    };

    ZebParameterChangeList();

    // Empties the list for a block of numSamples samples.
    void reset(std::int32_t numSamples);

    // Queues a change at offset, limited to the block: an offset before the block start applies
    // at sample 0, one at or past its end at its last sample (sample 0 of an empty block).
    // Changes at one offset keep their order of arrival. A change for no parameter (an index
    // above 23) is dropped.
    void add(std::int32_t offset, float normalisedValue, std::uint32_t parameterIndex);

    const std::vector<Change>& changes() const { return list; }

    // Calls subBlock(start, length, changes) for each sub-block in order: the first starts at 0,
    // every further one at the offset of a change; the changes are those at its start, to be
    // applied before it is processed. A sub-block may be empty only in an empty block.
    template <typename SubBlock>
    void forEachSubBlock(SubBlock&& subBlock) const
    {
        std::size_t first = 0;
        std::int32_t start = 0;
        while (true)
        {
            std::size_t last = first;
            while (last < list.size() && list[last].offset == start)
                ++last;
            const std::int32_t end = last < list.size() ? list[last].offset : blockLength;
            subBlock(start, end - start, std::span<const Change>(list.data() + first, last - first));
            if (last == list.size())
                return;
            first = last;
            start = end;
        }
    }

private:
    std::vector<Change> list;
    std::int32_t blockLength = 0;
};

#pragma once

// The tags of each wide variant's copy of the plain loops (bench/plain/<variant>), which are
// built with that variant's flags. Nothing else: those copies include no other header that
// could lend them inline code.
struct PlainAVX
{
};
struct PlainAVXFMA
{
};
struct PlainAVX2FMA
{
};
struct PlainAVX512F
{
};

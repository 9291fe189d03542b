// The current matrix, the view and sprite culling against the real host.
#include <gtest/gtest.h>

#include "host/ks_system.h"
#include "host/render/ks_gfx.h"
#include "njdp2d.h"
#include "ppg.h"

// Each new operation acts on a point before those already in the matrix. Point x 1 is therefore
// first scaled to 2 and then moved by 10, giving 12; the opposite order would give 22.
TEST(Matrices, NewOperationsActBeforeTheOldMatrix) {
    njUnitMatrix(NULL);
    njTranslate(NULL, 10, 0, 0);
    njScale(NULL, 2, 2, 1);
    Vec3 in = {1, 0, 0}, out;
    njCalcPoint(NULL, &in, &out);
    EXPECT_FLOAT_EQ(out.x, 12);
    EXPECT_FLOAT_EQ(out.y, 0);
    EXPECT_FLOAT_EQ(out.z, 0);
    Vec3 many[2] = {{0, 1, 0}, {1, 1, 1}}, res[2] = {};
    njCalcPoints(NULL, many, res, 2);
    EXPECT_FLOAT_EQ(res[0].x, 10);
    EXPECT_FLOAT_EQ(res[0].y, 2);
    EXPECT_FLOAT_EQ(res[1].z, 1);
    Vec3 untouched = {9, 9, 9};
    // A count of zero must leave the destination unwritten.
    njCalcPoints(NULL, many, &untouched, 0);
    EXPECT_FLOAT_EQ(untouched.x, 9);
    MTX copy;
    njGetMatrix(&copy);
    EXPECT_FLOAT_EQ(copy.m._41, 10);
    MTX other;
    njUnitMatrix(&other);
    njSetMatrix(NULL, &other);
    EXPECT_FLOAT_EQ(cmtx.m._41, 0);
}

TEST(Matrices, ButtonImageScaleCarriesTheTranslationThroughTheNewScale) {
    njUnitMatrix(NULL);
    njTranslate(NULL, 10, 20, 0.5f);
    xb_SetButtonImageScale();
    EXPECT_FLOAT_EQ(cmtx.m._11, 1.6666666f);
    EXPECT_FLOAT_EQ(cmtx.m._22, 2);
    EXPECT_FLOAT_EQ(cmtx.m._33, 1);
    // The stored offset is rescaled along with the axes: 10 * 1.6666666 is 16.666666. The y offset
    // is also negated, 20 becoming -40 although _22 is +2, while z stays 0.5.
    EXPECT_FLOAT_EQ(cmtx.m._41, 16.666666f);
    EXPECT_FLOAT_EQ(cmtx.m._42, -40);
    EXPECT_FLOAT_EQ(cmtx.m._43, 0.5f);
    f32 x, y, z;
    xb_SetButtonScale(1, 2, 3);
    xb_GetButtonScale(&x, &y, &z);
    EXPECT_EQ(x + y + z, 6);
}

TEST(View, ViewportMatrixTakesWidthAndHeightFromTheParameters) {
    VPRM prm = {0, 0, 384, 224, -1, 1};
    appViewSetItems(&prm);
    appViewMatrix();
    const Matrix &m = appView.mtx.m;
    EXPECT_FLOAT_EQ(m._11, 192);
    // Negative because y flips: with the offset of 112, y = 1 lands on row 0 and y = -1 on row
    // 224. Depth 0 to 1 maps to -1 to 1 through 2z - 1.
    EXPECT_FLOAT_EQ(m._22, -112);
    EXPECT_FLOAT_EQ(m._33, 2);
    EXPECT_FLOAT_EQ(m._41, 192);
    EXPECT_FLOAT_EQ(m._42, 112);
    EXPECT_FLOAT_EQ(m._43, -1);
    EXPECT_FLOAT_EQ(m._44, 1);
    VPRM back;
    appViewGetItems(&back);
    EXPECT_EQ(back.x1, 384);
}

TEST(View, SpritesOffTheGameScreenAreDroppedWhileTheArcadeCopyIsOn) {
    ks_gfx_init();
    ppgSetupCurrentDataList(NULL);
    Polygon p[4] = {{400, 0, 0, 0, 0, 0xFFFFFFFF}, {}, {}, {500, 100, 0, 1, 1, 0}};
    QTXtoPS2DrawOn();
    // The culled draw has to come first, since the list is not emptied between the two draws and
    // its vertex count must still be 0 here.
    njDrawSprite(p, 0, 0, 0);
    EXPECT_EQ(ks_gfx_list()->vertex_count, 0u);
    QTXtoPS2DrawOff();
    njDrawSprite(p, 0, 0, 0);
    EXPECT_EQ(ks_gfx_list()->vertex_count, 4u);
}

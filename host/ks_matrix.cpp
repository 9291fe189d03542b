// Each sum runs left to right in single precision, so the game's matrices
// come out the same on every machine.
#include "ks_matrix.h"

#include <string.h>

D3DXVECTOR4 *D3DXVec3Transform(D3DXVECTOR4 *out, const D3DXVECTOR3 *v, const D3DXMATRIX *m) {
    float x = v->x, y = v->y, z = v->z;
    float r[4];
    for (int j = 0; j < 4; j++) r[j] = ((x * m->m[0][j] + y * m->m[1][j]) + z * m->m[2][j]) + m->m[3][j];
    out->x = r[0];
    out->y = r[1];
    out->z = r[2];
    out->w = r[3];
    return out;
}

D3DXMATRIX *D3DXMatrixMultiply(D3DXMATRIX *out, const D3DXMATRIX *a, const D3DXMATRIX *b) {
    // out may alias a or b: take b whole first, and each row of a before its
    // row of out is written.
    D3DXMATRIX bb;
    memcpy(&bb, b, sizeof bb);
    for (int i = 0; i < 4; i++) {
        float row[4];
        memcpy(row, a->m[i], sizeof row);
        for (int j = 0; j < 4; j++)
            out->m[i][j] = ((row[0] * bb.m[0][j] + row[1] * bb.m[1][j]) + row[2] * bb.m[2][j]) + row[3] * bb.m[3][j];
    }
    return out;
}

D3DXMATRIX *D3DXMatrixScaling(D3DXMATRIX *out, float sx, float sy, float sz) {
    memset(out, 0, sizeof *out);
    out->m[0][0] = sx;
    out->m[1][1] = sy;
    out->m[2][2] = sz;
    out->m[3][3] = 1.0f;
    return out;
}

D3DXMATRIX *D3DXMatrixTranslation(D3DXMATRIX *out, float x, float y, float z) {
    memset(out, 0, sizeof *out);
    out->m[0][0] = 1.0f;
    out->m[1][1] = 1.0f;
    out->m[2][2] = 1.0f;
    out->m[3][0] = x;
    out->m[3][1] = y;
    out->m[3][2] = z;
    out->m[3][3] = 1.0f;
    return out;
}

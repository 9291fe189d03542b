// Single-precision 4x4 matrix helpers under the names the game's 2D matrix
// calls use. Matrices are row-major and act on row vectors: a point is
// multiplied on the left, so the translation sits in row 3.
#pragma once

struct D3DXMATRIX {
    float m[4][4];
};
struct D3DXVECTOR3 {
    float x, y, z;
};
struct D3DXVECTOR4 {
    float x, y, z, w;
};

// out = (v.x, v.y, v.z, 1) times m.
D3DXVECTOR4 *D3DXVec3Transform(D3DXVECTOR4 *out, const D3DXVECTOR3 *v, const D3DXMATRIX *m);
// out = a times b; out may be a or b.
D3DXMATRIX *D3DXMatrixMultiply(D3DXMATRIX *out, const D3DXMATRIX *a, const D3DXMATRIX *b);
// Zero but the diagonal sx, sy, sz, 1.
D3DXMATRIX *D3DXMatrixScaling(D3DXMATRIX *out, float sx, float sy, float sz);
// The identity with row 3 = (x, y, z, 1).
D3DXMATRIX *D3DXMatrixTranslation(D3DXMATRIX *out, float x, float y, float z);

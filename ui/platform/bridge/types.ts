// Records exchanged with the Host commands, with the member names the Host uses.

export interface HttpRequest {
  method: string;
  url: string;
  headers?: Record<string, string>;
  body?: string | null;
  /** Absent or null: the Host's own 15 s limit. */
  timeoutMs?: number | null;
  acceptInvalidCerts?: boolean;
}

export interface HttpResponse {
  status: number;
  /** Lower-case names; a repeated header's values joined by "\n". */
  headers: Record<string, string>;
  body: string;
  url: string;
}

export interface ProbeResult {
  reachable: boolean;
  latencyMs: number;
  host: string;
  port: number;
}

export interface NetUsage {
  rx: number;
  tx: number;
}
